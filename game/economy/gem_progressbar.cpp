/*
 * Splits the gem-paying levels of the reward table into groups of three and draws the group the
 * player is in. Awake measures the bar; SetProgress, run on each enable and level-up, feeds the
 * player's level to FindGemGoals and scales the result by that width.
 */
#include "game/economy/gem_progressbar.h"

#include <string>

#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/config/tables.h"
#include "game/core/service_center.h"
#include "game/persistence/data_key.h"
#include "game/persistence/player_data.h"

namespace purrlox {

namespace {
constexpr size_t kGroup = 3;
}

std::optional<GemGoals> FindGemGoals(const EXPAndRewards& table, int level) {
  std::vector<int> g;
  for (const EXPAndRewardsData& row : table.dataArray)
    if (row.diamond > 0) g.push_back(row.explvl);
  for (size_t first = 0; first + kGroup <= g.size(); first += kGroup) {
    // Skips groups the player has passed. With goals 5, 10, 15, 20, 25, 30 and level 18 the second
    // group is taken: base 15, span 15, fill 3/15 = 0.2. At level 15 the first group still holds,
    // with fill 1.
    if (g[first + 2] < level) continue;
    GemGoals out;
    for (size_t k = 0; k < kGroup; ++k) out.goals[k] = g[first + k];
    // Past g[2] at least one group was skipped, so first is 3 or more and the index stays in
    // range.
    out.base = level <= g[2] ? 0 : g[first - 1];
    const float span = static_cast<float>(out.goals[2] - out.base);
    // Goals out of order give no span to draw on.
    if (!(span > 0)) return std::nullopt;
    out.fill = static_cast<float>(level - out.base) / span;
    return out;
  }
  return std::nullopt;
}

void GemProgressbar::FetchData() {
  auto* data = GetService<DataService>(*this);
  if (!data) return;
  if (!playerData) playerData = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  if (!EXPAndRewards_) EXPAndRewards_ = data->GetSingleData<EXPAndRewards>(DataKey::LEVEL_ARCHIVERMENT);
}

void GemProgressbar::Awake() {
  engine::CheckParts(*this, "GemProgressbar", {{"processBarCustom", parts.processBarCustom}});
  if (auto* rt = engine::RectTransform::Of(gameObject())) progressBarWidth = rt->Size().x;
  FetchData();
}

void GemProgressbar::OnEnable() {
  SubscribeEvents<MMLevelUpEvent>();
  SetProgress();
}

void GemProgressbar::OnDisable() { UnsubscribeAllEvents(); }

void GemProgressbar::SetProgress() {
  FetchData();
  if (!playerData || !EXPAndRewards_) return;
  auto goals = FindGemGoals(*EXPAndRewards_, playerData->level);
  if (!goals) return;
  const float span = static_cast<float>(goals->goals[2] - goals->base);
  for (size_t k = 0; k < goal.size() && k < kGroup; ++k) {
    engine::RectTransform* marker = goal[k];
    if (!marker) continue;
    // With base 15 and a width of 300, goals 20, 25 and 30 land at 100, 200 and 300.
    marker->anchoredPosition = {static_cast<float>(goals->goals[k] - goals->base) / span * progressBarWidth, 0};
    if (auto* text = marker->gameObject().GetComponentInChildren<engine::Text>(true))
      text->text = "Lvl. " + std::to_string(goals->goals[k]);
  }
  parts.processBarCustom->fillAmount = goals->fill;
}

}  // namespace purrlox
