// The player's level: every finished merge earns the experience of the merge table's
// row for the cat it produced, and reaching the next level's requirement raises the
// level by one (MMLevelUpEvent, which the reward system pays).
//
// Past the tables' ends:
// - At the top of the level table (no row for the next level) the level stays;
//   experience still counts, held at the 32-bit limit, so a longer table shipped
//   later picks it up at the next merge.
// - A merge whose result lies beyond the merge table's last row earns that last
//   row's experience; a table without rows earns nothing.
#pragma once

#include "engine/scene/component.h"
#include "game/core/game_events.h"

namespace purrlox {

class PlayerData;
struct EXPAndRewards;
struct EXPAndRewardsData;
struct MergeEXP;

class LevelSystem : public engine::Component, public engine::EventListener<MMFinishMergeCatEvent> {
 public:
  PlayerData* playerData = nullptr;
  EXPAndRewards* EXPAndRewards_ = nullptr;
  MergeEXP* mergeEXP = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnMMEvent(const MMFinishMergeCatEvent& e) override;

  // Adds `exp` and raises the level by one when the next level's requirement is met;
  // experience beyond the requirement is dropped.
  void GainExp(int exp);
  // The experience a merge that produced a cat of `catLevel` earns.
  int MergeExperience(int catLevel);
  // The row of the level after the player's, or null at the top of the table.
  const EXPAndRewardsData* NextLevelRow();

 private:
  void FetchData();
};

// The experience of a merge producing `catLevel` in `table` (see the file comment for the ends).
int MergeExperienceOf(const MergeEXP& table, int catLevel);
// The row describing player level `level + 1`, or null when the table has none.
const EXPAndRewardsData* NextLevelRowOf(const EXPAndRewards& table, int level);

}  // namespace purrlox
