/*
 * Maps each character state to its name; a value outside the enum gives "Rest".
 */
#include "game/garden/character_state.h"

namespace purrlox {

const char* ToString(CharacterState state) {
  switch (state) {
    case CharacterState::Travel: return "Travel";
    case CharacterState::Idle: return "Idle";
    case CharacterState::Rest: return "Rest";
  }
  return "Rest";
}

}  // namespace purrlox
