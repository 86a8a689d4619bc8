// The play area keeps the design shape in windows of every shape.
#include "app/play_area.h"

#include <gtest/gtest.h>

using purrlox::PlayArea;

// The expected height is the window's own in each case. Only windows wider than 9:16 lose width.
TEST(PlayArea, KeepsTheDesignShapeCentredInWideWindowsAndFillsTallOnes) {
  struct Case {
    engine::Vec2 window;
    engine::Rect expected;
  };
  // For 1920x1080 the width is 1080 * 9 / 16 = 607.5, expected as 608, leaving x at (1920 - 608) /
  // 2 = 656. For 1280x720 it is 405, and x 437.5 is expected as 437.
  const Case cases[] = {
      {{540, 960}, {0, 0, 540, 960}},        {{1080, 1920}, {0, 0, 1080, 1920}},
      {{300, 533}, {0, 0, 300, 533}},        {{1080, 2400}, {0, 0, 1080, 2400}},  // taller: all of it
      {{1280, 720}, {437, 0, 405, 720}},     {{1920, 1080}, {656, 0, 608, 1080}},
      {{1280, 640}, {460, 0, 360, 640}},     {{0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const engine::Rect r = PlayArea(c.window);
    EXPECT_EQ(r.x, c.expected.x) << c.window.x << "x" << c.window.y;
    EXPECT_EQ(r.y, c.expected.y) << c.window.x << "x" << c.window.y;
    EXPECT_EQ(r.w, c.expected.w) << c.window.x << "x" << c.window.y;
    EXPECT_EQ(r.h, c.expected.h) << c.window.x << "x" << c.window.y;
  }
}
