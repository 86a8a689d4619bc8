/*
 * Checks which strings WallClock::Parse accepts, from the year 1900 up to the last full year its
 * clock can hold, and that Format gives back the text that was parsed.
 */
#include <gtest/gtest.h>

#include "engine/core/wall_clock.h"

using engine::WallClock;

TEST(WallClock, ParseReadsItsOwnFormAndRefusesWhatTheClockCannotHold) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"2026-03-10T12:00:00", true},
      {"1900-01-01T00:00:00", true},
      {"2261-12-31T23:59:59", true},
      {"2262-06-01T00:00:00", false},  // past the nanosecond clock's end
      {"20260-03-10T12:00:00", false},
      {"99999-01-01T00:00:00", false},
      {"1899-12-31T23:59:59", false},
      {"2026-13-10T12:00:00", false},
      {"2026-03-10T24:00:00", false},
      {"2026-03-10T12:00:00Z", false},
      {"2026-03-10", false},
      {"99999999999999999999-01-01T00:00:00", false},
      {"-2026-03-10T12:00:00", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(WallClock::Parse(c.text).has_value(), c.ok) << c.text;
  // Hour, minute and second all differ here, so a swapped field would show in the text.
  auto t = WallClock::Parse("2026-03-10T12:34:56");
  ASSERT_TRUE(t);
  EXPECT_EQ(WallClock::Format(*t), "2026-03-10T12:34:56");
}
