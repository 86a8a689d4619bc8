/*
 * Draws one mission and pays it on a click. Setup binds a table row and a progress record, keeps
 * the ID of the entry rather than its address, and draws text, reward and progress; afterwards the
 * entry is found again through data(). Refresh redraws progress and the claimed state alone, so
 * online rows can run it each frame from Update. A click leads to AddGold or AddDiamond, which
 * leave the payment to ClaimMission and show the effects once it succeeds.
 */
#include "game/missions/mission_panel_ui.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/parts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/config/cat_data_collection.h"
#include "game/config/tables.h"
#include "game/core/pooling_system.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/config/template_list.h"
#include "game/missions/mission_collect_effect.h"
#include "game/missions/mission_kinds.h"
#include "game/missions/mission_reward.h"
#include "game/persistence/data_key.h"
#include "game/persistence/data_service.h"
#include "game/persistence/mission_data.h"
#include "game/persistence/player_data.h"
#include "game/core/language_table.h"
#include "game/core/service_extension.h"
#include "game/core/sound_controller.h"

namespace purrlox {

namespace {
// Replaces every "{index}" in `text` by `value`.
std::string Fill(std::string text, int index, const std::string& value) {
  const std::string mark = "{" + std::to_string(index) + "}";
  // The search resumes behind the inserted value, so a value that itself contains the mark cannot
  // loop for ever: with index 0 and value "7", "{0}/{0}" becomes "7/{0}" and then "7/7".
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
    text.replace(at, mark.size(), value);
  return text;
}
}  // namespace

// Only pointers that are still null are looked up, so records assigned beforehand stay, and the
// calls from both Setup and Start do no harm.
void MissionPanelUI::FetchData() {
  auto* store = GetService<DataService>(*this);
  if (!store) return;
  if (!playerData) playerData = store->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  if (!templateList) templateList = store->GetSingleData<TemplateList>(DataKey::TEMPLATE);
  if (!catDataCollection) catDataCollection = store->GetSingleData<CatDataCollection>(DataKey::CAT_DATA_COLLECTION);
}

void MissionPanelUI::Awake() {
  engine::CheckParts(*this, "MissionPanelUI",
                     {{"description", parts.description},
                      {"progressCountText", parts.progressCountText},
                      {"rewardText", parts.rewardText},
                      {"rewardIcon", parts.rewardIcon},
                      {"completeIcon", parts.completeIcon},
                      {"processBarCustom", parts.processBarCustom},
                      {"claimButton", parts.claimButton},
                      {"collectEffect", parts.collectEffect}});
}

void MissionPanelUI::Start() { FetchData(); }

// On the first showing no mission is bound yet and nothing is drawn; Setup does that. Later
// showings redraw, which picks up progress and a language changed while the row was hidden.
void MissionPanelUI::OnEnable() {
  updateView = true;
  if (mission && data()) {
    Refresh();
    UpdateLanguage(*mission);
  }
}

void MissionPanelUI::OnDisable() { updateView = false; }

void MissionPanelUI::Update() {
  // Online missions count every second while the screen is open, so their clock runs live.
  if (updateView && mission && mission->kind == MissionKind::Online) Refresh();
}

MissionData* MissionPanelUI::data() const {
  if (!progress) return nullptr;
  for (MissionData& entry : progress->list)
    if (entry.missionID == missionID) return &entry;
  return nullptr;
}

bool MissionPanelUI::isFinished() const {
  const MissionData* entry = data();
  return entry && mission && IsMissionFinished(*entry, *mission);
}

bool MissionPanelUI::isClaimed() const {
  const MissionData* entry = data();
  return entry && entry->isClaimed;
}

// `row` and `list` are kept by address and must outlive the panel's use of them; of `entry` just
// the ID is kept.
void MissionPanelUI::Setup(Mission& row, MissionDataList& list, const MissionData& entry) {
  FetchData();
  mission = &row;
  progress = &list;
  missionID = entry.missionID;
  UpdateLanguage(row);
  if (row.rewardType == RewardType::Diamonds) {
    parts.rewardText->text = std::to_string(row.rewardValue);
  } else {
    engine::Debug::Log("Gold in mission " + std::to_string(row.rewardValue));
    // For gold, rewardValue is a factor and not an amount: the label shows what GetGoldReward
    // makes of it.
    const double gold = GetGoldReward(row.rewardValue);
    parts.rewardText->text =
        templateList ? templateList->ParseToStringNoDecimal(gold) : std::to_string(static_cast<int>(gold));
  }
  parts.rewardIcon->sprite = row.rewardType == RewardType::Diamonds ? diamonIcon : goldIcon;
  parts.rewardIcon->SetNativeSize();
  // Without this, a second Setup would leave two listeners on the button. The new one reads the
  // mission at the moment of the click.
  parts.claimButton->onClick.RemoveAllListeners();
  parts.claimButton->onClick.AddListener([this] {
    if (!mission) return;
    if (mission->rewardType == RewardType::Diamonds)
      AddDiamond(mission->rewardValue);
    else
      AddGold(mission->rewardValue);
  });
  Refresh();
}

std::string MissionPanelUI::TimeText(int seconds) {
  if (seconds < 0) seconds = 0;
  char buf[16];
  // A full hour wraps to zero minutes: 3725 seconds are 62 minutes and 5 seconds, and 62 % 60
  // gives "02:05". Both fields stay below 60, so the text fits the buffer.
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60 % 60, seconds % 60);
  return buf;
}

void MissionPanelUI::SetTimeText(engine::Text& timeText, int seconds) { timeText.text = TimeText(seconds); }

void MissionPanelUI::Refresh() {
  const MissionData* entry = data();
  if (!entry || !mission) return;
  if (IsOnlineMissionID(entry->missionID))
    SetTimeText(*parts.progressCountText, entry->process);
  else
    parts.progressCountText->text = std::to_string(entry->process) + "/" + std::to_string(mission->target);
  // A target of 0 would divide by zero, so the bar is then left as it is. Otherwise 3 of 12 fills
  // 0.25 of it; the casts keep the division from truncating to 0.
  if (mission->target != 0) {
    const float fraction = static_cast<float>(entry->process) / static_cast<float>(mission->target);
    if (fraction >= 0 && fraction <= 1) parts.processBarCustom->fillAmount = fraction;
  }
  // The lower bound of 1 keeps a row with target 0 from counting as complete before there is any
  // progress.
  const bool complete = entry->process >= 1 && entry->process >= mission->target;
  if (complete) {
    parts.progressCountText->text = Singleton<LanguageTable>::Instance(engine())->GetText(TextName::done);
    UpdateFont(*this, *parts.progressCountText);
    parts.completeIcon->SetActive(entry->isClaimed);
    parts.claimButton->gameObject().SetActive(!entry->isClaimed);
  } else {
    parts.completeIcon->SetActive(false);
    parts.claimButton->gameObject().SetActive(false);
  }
}

void MissionPanelUI::UpdateLanguage(const Mission& row) {
  engine::Text& description = *parts.description;
  auto* table = Singleton<LanguageTable>::Instance(engine());
  auto text = [&](TextName name) { return table->GetText(name); };
  switch (row.kind) {
    case MissionKind::CollectFish:
      description.text = Fill(text(TextName::collectFishTimes), 0, std::to_string(row.target));
      break;
    case MissionKind::CreatedCat:
      description.text =
          Fill(Fill(text(TextName::getLvCats), 0, std::to_string(row.target)), 1, std::to_string(row.catLevel));
      break;
    case MissionKind::Online:
      // The target is in seconds and the text in minutes: 600 becomes 10, and a remainder is
      // dropped.
      description.text = Fill(text(TextName::onlineMins), 0, std::to_string(row.target / 60));
      break;
    case MissionKind::Merge:
      description.text = Fill(text(TextName::mergeTimes), 0, std::to_string(row.target));
      break;
    case MissionKind::BoostSpeed:
      description.text = text(TextName::Speedx2Once);
      break;
    case MissionKind::WatchAd:
      description.text = Fill(text(TextName::watchAdsTimes), 0, std::to_string(row.target));
      break;
  }
  UpdateFont(*this, description);
}

// The qualified name is needed: inside the class the plain name finds this method, which takes no
// engine.
int MissionPanelUI::GetGoldReward(int value) const { return purrlox::GetGoldReward(engine(), value); }

void MissionPanelUI::AddGold(int value) {
  MissionData* entry = data();
  if (!entry || !mission) return;
  if (auto* sound = SoundController::instance(engine())) sound->PlaySFX(CONSTANCE_STRING::COLLECT_GOLD);
  // A refused claim, such as a second one for an entry already claimed, ends here without effects.
  if (!ClaimMission(engine(), *entry, *mission, value)) return;
  ShowClaimed(true);
}

// ClaimMission picks gold or gems by the row's reward type, so this method belongs to diamond
// rows; what it chooses itself is just the effect.
void MissionPanelUI::AddDiamond(int value) {
  MissionData* entry = data();
  if (!entry || !mission) return;
  if (auto* sound = SoundController::instance(engine())) sound->PlaySFX(CONSTANCE_STRING::COLLECT_GOLD);
  if (!ClaimMission(engine(), *entry, *mission, value)) return;
  ShowClaimed(false);
}

void MissionPanelUI::ShowClaimed(bool gold) {
  // Both the coin burst and the reward flight start from this point.
  const engine::Vec2 from = engine::RectTransform::FrameOf(parts.claimButton->gameObject()).ToScreen({0, 0});
  // The coin burst of the board, at the point of the garden under the button.
  if (engine().mainCamera)
    if (auto* coin = Singleton<PoolingSystem>::Instance(engine())->CreateNewObjectInPool(PoolID::CollectCoin)) {
      coin->transform.localRotation = 0;
      coin->transform.SetPosition(engine().mainCamera->ScreenToWorld(from));
    }
  parts.completeIcon->SetActive(true);
  if (gold)
    parts.collectEffect->CollectGoldEffect(from);
  else
    parts.collectEffect->CollectDiamondEffect(from);
  parts.claimButton->gameObject().SetActive(false);
}

}  // namespace purrlox
