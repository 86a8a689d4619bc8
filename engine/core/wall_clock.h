// The wall clock for dates (day counting, offline time). Either the system clock,
// or a simulated clock that starts at a given moment and advances with the frames'
// unscaled time; both can be jumped forward (the driver's "clock +S").
#pragma once
#include <chrono>
#include <optional>
#include <string>

namespace engine {

using WallTime = std::chrono::system_clock::time_point;

class WallClock {
 public:
  // Real system clock.
  WallClock() = default;
  // Simulated clock starting at `start`.
  explicit WallClock(WallTime start) : simulated(true), current(start) {}

  WallTime Now() const;
  // Called by the frame loop with the frame's real seconds (simulated mode only).
  void Advance(double seconds);
  // Moves the clock forward (or back) by `seconds` without running frames; the
  // jumps add up to at most kMaxJump either way, and the clock stops at the ends
  // of the years it can hold.
  void Jump(double seconds);
  bool IsSimulated() const { return simulated; }

  // The years a date may carry: the clock counts nanoseconds and holds no later year.
  static constexpr int kMinYear = 1900;
  static constexpr int kMaxYear = 2261;
  static constexpr double kMaxJump = 200.0 * 366 * 24 * 3600;

  // "YYYY-MM-DDTHH:MM:SS" in local time, and back. Parse returns nothing on bad
  // text and on years outside kMinYear..kMaxYear.
  static std::string Format(WallTime t);
  static std::optional<WallTime> Parse(const std::string& text);
  // A local date and time, or nothing when a field is out of range or the year
  // lies outside kMinYear..kMaxYear (the clock cannot hold it).
  static std::optional<WallTime> FromLocal(int year, int month, int day, int hour, int minute, int second);

 private:
  bool simulated = false;
  WallTime current{};
  std::chrono::duration<double> offset{0};
};

}  // namespace engine
