/*
 * Judges saved records by their contents alone: the HasProgress overloads look for anything a
 * fresh game would not hold, and HighestSavedCat reads a cat level off the board.
 */
#include "game/persistence/saved_progress.h"

#include <algorithm>

namespace purrlox {

// Level, experience, gold and gems are compared with a default-built PlayerData, so they follow
// its starting values; the other fields count as progress when not zero or empty.
bool HasProgress(const PlayerData& p) {
  const PlayerData fresh;
  auto any = [](const std::vector<int>& v) { return std::any_of(v.begin(), v.end(), [](int n) { return n != 0; }); };
  return p.level != fresh.level || p.currentExp != fresh.currentExp || p.Gold != fresh.Gold || p.Gem != fresh.Gem ||
         (p.spotsUnlocked && !p.spotsUnlocked->empty()) || any(p.catShoppingTimes) || p.timeX2 != 0 ||
         !p.boostersUnlocked.empty() || p.fishingEarnLevel != 0 || p.discountShopLevel != 0;
}

bool HasProgress(const SpotDataSave& board) {
  return std::any_of(board.list.begin(), board.list.end(), [](const SpotData& s) { return s.catLevel > 0; });
}

bool HasProgress(const MissionDataList& missions) {
  return std::any_of(missions.list.begin(), missions.list.end(),
                     [](const MissionData& m) { return m.process != 0 || m.isClaimed; });
}

// Eggs are skipped, and levels above catTotal are capped, not ignored: with catTotal 30, cats of
// 12 and 45 give 30.
int HighestSavedCat(const SpotDataSave& board, int catTotal) {
  int highest = 0;
  for (const SpotData& s : board.list)
    if (s.catLevel > 0 && !s.isEgg) highest = std::max(highest, std::min(s.catLevel, catTotal));
  return highest;
}

}  // namespace purrlox
