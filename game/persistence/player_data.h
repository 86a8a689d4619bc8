// The player's saved progress record (file "PData"): level, experience, gold, gems,
// unlocked spots, purchases per cat level, the x2 time left and the boosters.
#pragma once
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace purrlox {

class PlayerData {
 public:
  PlayerData();

  int level = 0;
  int currentExp = 0;
  double Gold = 2000;
  int Gem = 0;
  std::string versionData = "1.0";
  std::optional<std::vector<int>> spotsUnlocked;  // absent (null) until the first unlock
  std::vector<int> catShoppingTimes;              // purchases per cat level, by level
  int timeX2 = 0;
  std::vector<std::string> boostersUnlocked;
  int fishingEarnLevel = 0;
  int discountShopLevel = 0;

  // Adds one purchase of `level` (the list is first filled with 46 zeros when empty).
  void AddShoppingTimes(int level);
  // Purchases of `level` so far; 0 beyond the list.
  int GetShoppingTimes(int level);
  std::vector<int>& GetShoppingTimesList();

  bool operator==(const PlayerData&) const = default;

 private:
  void FillShoppingTimes();
};

// The largest gold balance kept; more is held there, never let become infinite.
inline constexpr double kMaxGold = std::numeric_limits<double>::max();
// Gold as it may be kept in memory and on disk: finite and not negative (NaN and
// negatives give 0, infinity kMaxGold).
double SafeGold(double gold);
// `balance` plus `amount`, held within 0..kMaxGold; a NaN amount changes nothing.
double AddGoldSafely(double balance, double amount);
// `a` + `b` for counters (gems, experience, days) without wrapping: held at 0..INT32_MAX.
int AddCount(int a, long long b);

// The record's JSON text: one object, fields in declared order, no indentation.
std::string ToJsonText(const PlayerData& record);
// Reads a record; missing fields keep the fresh record's values, unknown ones are
// ignored. False (with `error` set) when the text is not JSON, too large or deep, or a
// field has the wrong type or an integer out of its range; negative gold, gems and
// experience read as 0.
bool FromJsonText(const std::string& text, PlayerData& record, std::string& error);

}  // namespace purrlox
