// The saved board (file "SpotData"): one entry per spot that held a cat at the last save.
#pragma once
#include <string>
#include <vector>

namespace purrlox {

class SpotData {
 public:
  SpotData(int level, int _id, bool _isEgg) : catLevel(level), id(_id), isEgg(_isEgg) {}
  int catLevel;  // 0: no cat
  int id;        // the spot's ID
  bool isEgg;
  bool operator==(const SpotData&) const = default;
};

class SpotDataSave {
 public:
  std::vector<SpotData> list;
  bool operator==(const SpotDataSave&) const = default;
};

std::string ToJsonText(const SpotDataSave& record);
bool FromJsonText(const std::string& text, SpotDataSave& record, std::string& error);

}  // namespace purrlox
