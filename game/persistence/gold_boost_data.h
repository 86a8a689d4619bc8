// The two gold boost records, kept in memory only; their time left travels through
// PlayerData.timeX2. Their operations live with the gold wallet.
#pragma once

namespace purrlox {

class GoldX2Data {
 public:
  GoldX2Data(int diamondCost_, int time_, bool isX2Active_, int currentCoolDown_, float maxTime_)
      : diamondCost(diamondCost_),
        time(time_),
        isX2Active(isX2Active_),
        currentCoolDown(static_cast<float>(currentCoolDown_)),
        maxTime(maxTime_) {}
  int diamondCost;
  int time;
  bool isX2Active;
  float currentCoolDown;
  float maxTime;
};

class GoldX5Data {
 public:
  GoldX5Data(int diamondCost_, int time_, bool isX2Active_, float currentCoolDown_)
      : diamondCost(diamondCost_), time(time_), isX5Active(isX2Active_), currentCoolDown(currentCoolDown_) {}
  int diamondCost;
  int time;
  bool isX5Active;
  float currentCoolDown;
};

}  // namespace purrlox
