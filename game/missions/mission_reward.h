// What a claimed mission pays. Gold missions pay a multiple of the gold capacity
// of the best cat the player has unlocked, never less than kMinGoldReward and
// held at the 32-bit limit; diamond missions pay their value in gems.
#pragma once
#include <cstdint>

namespace engine {
class Engine;
}

namespace purrlox {

class MissionData;
struct Mission;

inline constexpr double kMinGoldReward = 20000;

// goldCapacity x value in double precision, raised to kMinGoldReward, truncated to
// a 32-bit integer that saturates at INT32_MAX.
int32_t GoldRewardFor(double goldCapacity, int32_t value);
// GoldRewardFor the gold capacity of the highest unlocked cat level.
int32_t GetGoldReward(engine::Engine& e, int32_t value);

// Pays `entry` by its row's reward type with `rewardValue` and marks it claimed:
// gold through the wallet, or gems into the player record with MMGemChangeEvent and
// the analytics report of a diamond claim. Nothing is paid (false) when the entry
// is not complete or was claimed before, so a reward is paid once.
bool ClaimMission(engine::Engine& e, MissionData& entry, const Mission& row, int32_t rewardValue);

}  // namespace purrlox
