/*
 * Updates a boost's remaining seconds and its active flag together; the counting down happens
 * elsewhere.
 */
#include "game/economy/gold_boost_records.h"

#include <algorithm>

namespace purrlox {

void AddTime(GoldX2Data& record) {
  record.isX2Active = true;
  // With 1750 s left, a grant of 150 and a cap of 1800, the result is 1800, not 1900.
  record.currentCoolDown = std::min(record.maxTime, record.currentCoolDown + static_cast<float>(record.time));
}

void SetTime(GoldX2Data& record, int newTime) {
  record.isX2Active = true;
  record.currentCoolDown = std::min(record.maxTime, static_cast<float>(newTime));
}

void Reset(GoldX2Data& record) {
  record.currentCoolDown = 0;
  record.isX2Active = false;
}

void AddTime(GoldX5Data& record) {
  record.isX5Active = true;
  record.currentCoolDown += static_cast<float>(record.time);
}

void Reset(GoldX5Data& record) {
  record.currentCoolDown = 0;
  record.isX5Active = false;
}

}  // namespace purrlox
