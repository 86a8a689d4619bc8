/*
 * Counts purchases per cat level and holds gold and counters within their limits, so that sums
 * neither wrap nor become infinite.
 */
#include "game/persistence/player_data.h"

#include <algorithm>
#include <cmath>

namespace purrlox {

namespace {
constexpr size_t kReservedLevels = 45;
constexpr size_t kFilledLevels = 46;
}  // namespace

PlayerData::PlayerData() { catShoppingTimes.reserve(kReservedLevels); }

void PlayerData::FillShoppingTimes() {
  // Only an empty list is filled, giving levels 0 to 45; a list with entries keeps its length.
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

double SafeGold(double gold) {
  if (std::isnan(gold) || gold < 0) return 0;
  return std::min(gold, kMaxGold);
}

double AddGoldSafely(double balance, double amount) {
  // Checked first, since a NaN sum would make SafeGold return 0 and wipe the balance.
  if (std::isnan(amount)) return SafeGold(balance);
  return SafeGold(SafeGold(balance) + amount);
}

int AddCount(int a, long long b) {
  // Clamping b first keeps the sum itself from overflowing. For example, 2147483647 + 5 stays
  // 2147483647, and 3 + -10 gives 0.
  long long sum = static_cast<long long>(a) + std::clamp<long long>(b, -(1ll << 40), 1ll << 40);
  return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

}  // namespace purrlox
