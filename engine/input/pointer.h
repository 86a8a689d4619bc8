// One pointer (mouse or touch) event, in screen pixels (origin top-left) and in
// world units of the main camera.
#pragma once
#include "engine/core/math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up, Scroll };

struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  Vec2 screenPosition{};
  Vec2 worldPosition{};
  int pointerId = 0;
  float scrollDelta = 0;  // Scroll: wheel notches, positive moves down a list (towards its end)
};

}  // namespace engine
