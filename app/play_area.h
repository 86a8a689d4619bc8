// Where the game is drawn inside a window or picture of any shape. The garden is
// designed as a 9:16 portrait; a taller screen shows more of it, but a wider one
// would show the room beside the yard, so the play area keeps the design width to
// height at most and stands centred, framed on both sides.
#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace purrlox {

inline constexpr float kPlayAspect = 9.0f / 16.0f;  // width over height, at most

// The play area in an output of `size` pixels (origin top-left).
inline engine::Rect PlayArea(engine::Vec2 size) {
  if (size.x <= 0 || size.y <= 0 || size.x / size.y <= kPlayAspect + 0.002f) return {0, 0, size.x, size.y};
  const float w = std::max(1.0f, std::round(size.y * kPlayAspect));
  return {std::floor((size.x - w) / 2), 0, w, size.y};
}

}  // namespace purrlox
