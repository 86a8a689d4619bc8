/*
 * Checks the frame rate chosen for a target and a window state, one table row per situation, plus
 * the exact moment at which the window counts as quiet.
 */
#include "engine/core/frame_pace.h"

#include <gtest/gtest.h>

using engine::FramePaceState;
using engine::PacedFrameRate;

TEST(FramePace, TheTargetIsTheOneKnob) {
  struct Case {
    const char* what;
    int target;
    FramePaceState state;
    int fps;
  };
  // Being quiet halves the target (60 gives 30, 30 gives 15), while a press or an animation keeps
  // it whole even after 10 s. Without focus 60 drops to 10, animated or not.
  const Case cases[] = {
      {"just touched", 60, {true, true, false, false, 0.5}, 60},
      {"left alone", 60, {true, true, false, false, 10}, 30},
      {"a long press", 60, {true, true, true, false, 10}, 60},
      {"a popup opening", 60, {true, true, false, true, 10}, 60},
      {"unfocused", 60, {true, false, false, false, 0}, 10},
      {"unfocused, animating", 60, {true, false, false, true, 0}, 10},
      {"minimised", 60, {false, true, true, true, 0}, 0},
      {"a lower target", 30, {true, true, false, false, 10}, 15},
      {"no target set", 0, {true, true, false, false, 0}, 60},
      {"a tiny target never stops", 2, {true, false, false, false, 10}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(PacedFrameRate(c.target, c.state), c.fps) << c.what;
  FramePaceState edge{true, true, false, false, engine::kQuietAfterSeconds};
  EXPECT_EQ(PacedFrameRate(60, edge), 30) << "quiet from the moment the pause is long enough";
}
