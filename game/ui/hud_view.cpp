/*
 * Keeps the counters current by reading the stored player record again at each change and writing
 * the result into the texts. Game events refresh gold, gems, level and the area buttons; they are
 * subscribed while the view is enabled. The average gold comes from GoldController by a separate
 * callback, added in Start and removed in OnDestroy, so it keeps arriving while the view is
 * disabled. Missing widgets are skipped, and missing data shows as zero.
 */
#include "game/ui/hud_view.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/config/tables.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/economy/gold_controller.h"
#include "game/economy/level_system.h"
#include "game/economy/template_list.h"
#include "game/persistence/data_key.h"
#include "game/persistence/data_service.h"
#include "game/persistence/player_data.h"
#include "game/ui/service_extension.h"

namespace purrlox {

namespace {
// The font is updated after the text is set, on every write.
void SetText(const engine::Component& self, engine::Text* text, std::string value) {
  if (!text) return;
  text->text = std::move(value);
  UpdateFont(self, *text);
}

// The shipped short-number rows, or plain rows when the store has none.
const TemplateList& Templates(const engine::Component& self) {
  // A static fallback, because the function returns a reference that must outlive the call.
  static const TemplateList plain;
  auto* data = GetService<DataService>(self);
  const TemplateList* list = data ? data->GetSingleData<TemplateList>(DataKey::TEMPLATE) : nullptr;
  return list ? *list : plain;
}
}  // namespace

PlayerData* HudView::Player() const {
  // Fetched each time: the startup checks may replace the record after the first frame.
  auto* data = GetService<DataService>(*this);
  return data ? data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA) : nullptr;
}

void HudView::OnEnable() {
  SubscribeEvents<MMGoldChangeEvent, MMGemChangeEvent, MMFinishMergeCatEvent, MMLevelUpEvent, SlideCameraEvent>();
  Refresh();
}

void HudView::OnDisable() { UnsubscribeAllEvents(); }

void HudView::Start() {
  if (GoldController* gold = SimpleSingleton<GoldController>::Instance(engine())) {
    goldController = gold;
    gold->OnChangeGoldAvg.Add(this, [this](double avg) { UpdateGoldAvgText(avg); });
    // Shows the present average at once; the callback only reports later changes.
    UpdateGoldAvgText(gold->CalculateGoldAvg());
  }
  Refresh();
}

void HudView::OnDestroy() {
  // The controller may have been destroyed first, in which case the reference gives null and there
  // is nothing to remove.
  if (GoldController* gold = goldController.get()) gold->OnChangeGoldAvg.Remove(this);
}

void HudView::Refresh() {
  UpdateGoldText();
  UpdateGemText();
  UpdatePlayerLevel();
}

void HudView::UpdateGoldText() {
  const PlayerData* player = Player();
  SetText(*this, goldText, Templates(*this).ParseToStringNoDecimal(player ? player->Gold : 0));
}

void HudView::UpdateGemText() {
  const PlayerData* player = Player();
  SetText(*this, gemText, std::to_string(player ? player->Gem : 0));
}

void HudView::UpdatePlayerLevel() {
  const PlayerData* player = Player();
  const int level = player ? player->level : 0;
  SetText(*this, levelText, "Level " + std::to_string(level));
  if (!levelProgress) return;
  auto* data = GetService<DataService>(*this);
  const auto* table = data ? data->GetSingleData<EXPAndRewards>(DataKey::LEVEL_ARCHIVERMENT) : nullptr;
  const EXPAndRewardsData* next = table ? NextLevelRowOf(*table, level) : nullptr;
  // At the top of the table (or with a requirement of nothing) the bar shows full.
  float progress = 1;
  // Checking expreq first avoids a division by zero. Without a player record the label says level
  // 0 and the bar is full.
  if (player && next && next->expreq > 0) progress = static_cast<float>(player->currentExp / next->expreq);
  levelProgress->SetValue(progress);
}

void HudView::UpdateGoldAvgText(double goldAvg) {
  SetText(*this, goldAvgText, Templates(*this).ParseToStringDecimal(goldAvg) + kPerSecond);
}

void HudView::ShowAreaButton(GameArea area) {
  // In the yard the room button is shown and the yard button hidden; in the room it is the other
  // way round.
  if (roomBtn) roomBtn->SetActive(area == GameArea::Yard);
  if (yardBtn) yardBtn->SetActive(area == GameArea::Room);
}

}  // namespace purrlox
