// How often a window draws. The game's frame-rate target is the one knob: the
// full target while the player touches or drags, or something animates to an
// end, and for a few seconds after the last input; half of it once the garden
// is left alone; a sixth without input focus; nothing while the window is
// minimised or hidden.
#pragma once

namespace engine {

struct FramePaceState {
  bool visible = true;
  bool focused = true;
  bool pointerHeld = false;
  bool animating = false;
  double secondsSinceInput = 0;
};

// Seconds without input before the window slows to its quiet rate.
inline constexpr double kQuietAfterSeconds = 3;

// Frames per second to draw for `target` (the engine's target; <= 0 means 60) in
// `state`; 0 while nothing is to be drawn.
int PacedFrameRate(int target, const FramePaceState& state);

}  // namespace engine
