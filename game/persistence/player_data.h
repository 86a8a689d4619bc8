// The player's saved progress record (file "PData"): level, experience, gold, gems,
// unlocked spots, purchases per cat level, the x2 time left and the boosters.
#pragma once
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

// The record's JSON text: one object, fields in declared order, no indentation.
std::string ToJsonText(const PlayerData& record);
// Reads a record; missing fields keep the fresh record's values, unknown ones are
// ignored. False (with `error` set) when the text is not JSON or a field has the wrong type.
bool FromJsonText(const std::string& text, PlayerData& record, std::string& error);

}  // namespace purrlox
