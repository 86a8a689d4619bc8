/*
 * Tests visibility first, then focus, then activity, so the first match wins; an unfocused target
 * of 30 gives 5.
 */
#include "engine/core/frame_pace.h"

#include <algorithm>

namespace engine {

int PacedFrameRate(int target, const FramePaceState& s) {
  if (!s.visible) return 0;
  int full = target > 0 ? target : 60;
  if (!s.focused) return std::max(1, full / 6);
  if (s.pointerHeld || s.animating || s.secondsSinceInput < kQuietAfterSeconds) return full;
  return std::max(1, full / 2);
}

}  // namespace engine
