// The arithmetic of the two gold boost records: one grant adds the record's `time`
// (x2 capped at `maxTime`, x5 uncapped), a restore sets the x2 time, a reset ends
// the boost. The wallet runs these; other code reads the records only.
#pragma once

#include "game/persistence/gold_boost_data.h"

namespace purrlox {

// Marks x2 active and adds one grant's seconds, capped at the record's maxTime (single precision).
void AddTime(GoldX2Data& record);
// Marks x2 active with `newTime` seconds left, capped at maxTime.
void SetTime(GoldX2Data& record, int newTime);
// Clears x2: no time left, inactive.
void Reset(GoldX2Data& record);
// Marks x5 active and adds one grant's seconds, without a cap.
void AddTime(GoldX5Data& record);
// Clears x5: no time left, inactive.
void Reset(GoldX5Data& record);

}  // namespace purrlox
