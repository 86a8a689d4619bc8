#include "game/persistence/player_data.h"

namespace purrlox {

namespace {
constexpr size_t kReservedLevels = 45;
constexpr size_t kFilledLevels = 46;
}  // namespace

PlayerData::PlayerData() { catShoppingTimes.reserve(kReservedLevels); }

void PlayerData::FillShoppingTimes() {
  if (catShoppingTimes.empty()) catShoppingTimes.assign(kFilledLevels, 0);
}

void PlayerData::AddShoppingTimes(int lvl) {
  FillShoppingTimes();
  if (lvl >= 0 && static_cast<size_t>(lvl) < catShoppingTimes.size()) catShoppingTimes[lvl] += 1;
}

int PlayerData::GetShoppingTimes(int lvl) {
  FillShoppingTimes();
  if (lvl < 0 || static_cast<size_t>(lvl) >= catShoppingTimes.size()) return 0;
  return catShoppingTimes[lvl];
}

std::vector<int>& PlayerData::GetShoppingTimesList() { return catShoppingTimes; }

}  // namespace purrlox
