// Where a garden character is in her cycle: on her way (in or out), standing
// and idling, or resting out of sight.
#pragma once
#include <cstdint>

namespace purrlox {

enum class CharacterState : int32_t { Travel = 0, Idle = 1, Rest = 2 };

// "Travel", "Idle" or "Rest".
const char* ToString(CharacterState state);

}  // namespace purrlox
