/*
 * Turns finished merges into experience and level-ups. A merge event is converted to experience
 * through the merge table, GainExp adds it to the shared PlayerData, and the level table decides
 * whether the level rises. GainExp, MergeExperience and NextLevelRow each fetch their data first,
 * so none of them depends on Start having run.
 */
#include "game/economy/level_system.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/engine.h"
#include "game/board/cat.h"
#include "game/config/tables.h"
#include "game/core/service_center.h"
#include "game/persistence/data_key.h"
#include "game/persistence/player_data.h"

namespace purrlox {

int MergeExperienceOf(const MergeEXP& table, int catLevel) {
  // Row 0 is the lowest merge result, level 2.
  const long long index = static_cast<long long>(catLevel) - 2;
  if (index < 0 || table.dataArray.empty()) return 0;
  // With 5 rows, cat level 4 reads row 2 and cat level 10 is held at row 4.
  const size_t row = std::min(static_cast<size_t>(index), table.dataArray.size() - 1);
  return table.dataArray[row].expearned;
}

const EXPAndRewardsData* NextLevelRowOf(const EXPAndRewards& table, int level) {
  // Rows are indexed by level, so level 3 looks at row 4. Widening first keeps the + 1 from
  // overflowing.
  const long long next = static_cast<long long>(level) + 1;
  if (next < 0 || next >= static_cast<long long>(table.dataArray.size())) return nullptr;
  return &table.dataArray[static_cast<size_t>(next)];
}

void LevelSystem::FetchData() {
  auto* data = GetService<DataService>(*this);
  if (!data) return;
  if (!playerData) playerData = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  if (!EXPAndRewards_) EXPAndRewards_ = data->GetSingleData<EXPAndRewards>(DataKey::LEVEL_ARCHIVERMENT);
  if (!mergeEXP) mergeEXP = data->GetSingleData<MergeEXP>(DataKey::MERGE_EXP);
}

void LevelSystem::OnEnable() { SubscribeEvents<MMFinishMergeCatEvent>(); }

void LevelSystem::OnDisable() { UnsubscribeAllEvents(); }

void LevelSystem::Start() { FetchData(); }

void LevelSystem::OnMMEvent(const MMFinishMergeCatEvent& e) {
  if (e.newCat) GainExp(MergeExperience(e.newCat->level));
}

int LevelSystem::MergeExperience(int catLevel) {
  FetchData();
  return mergeEXP ? MergeExperienceOf(*mergeEXP, catLevel) : 0;
}

const EXPAndRewardsData* LevelSystem::NextLevelRow() {
  FetchData();
  return playerData && EXPAndRewards_ ? NextLevelRowOf(*EXPAndRewards_, playerData->level) : nullptr;
}

void LevelSystem::GainExp(int exp) {
  FetchData();
  if (!playerData) return;
  const long long sum = static_cast<long long>(playerData->currentExp) + exp;
  playerData->currentExp = static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int32_t>::max()));
  const EXPAndRewardsData* next = NextLevelRow();
  // With 90 points, a gain of 25 and a requirement of 100, the level rises by one and the points
  // restart at 0, not 15.
  if (!next || next->expreq > static_cast<double>(playerData->currentExp)) return;
  playerData->currentExp = 0;
  playerData->level += 1;
  // Raised last, so listeners read the new level and the emptied counter.
  Raise(MMLevelUpEvent(playerData->level));
}

}  // namespace purrlox
