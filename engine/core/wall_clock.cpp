/*
 * Computes the current time as a base, either the system clock or the simulated moment, plus the
 * clamped sum of the jumps, and converts dates to and from local-time text. Frame advances and
 * readings share one saturating addition, so extreme values stop at the clock's ends instead of
 * wrapping. Parse only splits text into fields; FromLocal checks their ranges and converts them.
 */
#include "engine/core/wall_clock.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
using Ticks = std::chrono::system_clock::duration;
// The clock never leaves the years it can hold: sums that would overflow stop at its ends.
WallTime AddSeconds(WallTime t, double seconds) {
  // Seconds become clock ticks: at nanosecond ticks, 1.5 seconds gives 1,500,000,000.
  const double ticks = seconds * static_cast<double>(Ticks::period::den) / Ticks::period::num;
  // Half the range keeps the cast below in bounds, because the integer maximum rounds up to a
  // value one too large when held as a double.
  const double room = static_cast<double>(std::numeric_limits<Ticks::rep>::max()) / 2;
  const Ticks::rep step = static_cast<Ticks::rep>(std::clamp(std::isfinite(ticks) ? ticks : 0.0, -room, room));
  Ticks::rep sum;
  if (__builtin_add_overflow(t.time_since_epoch().count(), step, &sum))
    sum = step > 0 ? std::numeric_limits<Ticks::rep>::max() : std::numeric_limits<Ticks::rep>::min();
  return WallTime(Ticks(sum));
}
}  // namespace

WallTime WallClock::Now() const {
  return AddSeconds(simulated ? current : std::chrono::system_clock::now(), offset.count());
}

void WallClock::Advance(double seconds) {
  if (simulated) current = AddSeconds(current, seconds);
}

void WallClock::Jump(double seconds) {
  // A NaN would stay in the offset through every later sum, so non-finite jumps are ignored.
  if (std::isfinite(seconds)) offset = std::chrono::duration<double>(std::clamp(offset.count() + seconds, -kMaxJump, kMaxJump));
}

std::string WallClock::Format(WallTime t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

std::optional<WallTime> WallClock::Parse(const std::string& text) {
  // Fields are read one by one with bounded widths, so no text can overflow them.
  const char* p = text.data();
  const char* end = p + text.size();
  auto number = [&](int maxDigits, int& out) {
    const char* start = p;
    while (p < end && p - start < maxDigits && *p >= '0' && *p <= '9') ++p;
    if (p == start) return false;
    return std::from_chars(start, p, out).ec == std::errc();
  };
  auto separator = [&](char c) { return p < end && *p++ == c; };
  int y, mo, d, h, mi, s;
  // A sixth year digit is left unread and fails the separator test; the final check rejects
  // trailing text.
  if (!number(5, y) || !separator('-') || !number(2, mo) || !separator('-') || !number(2, d) || !separator('T') ||
      !number(2, h) || !separator(':') || !number(2, mi) || !separator(':') || !number(2, s) || p != end)
    return std::nullopt;
  return FromLocal(y, mo, d, h, mi, s);
}

std::optional<WallTime> WallClock::FromLocal(int y, int mo, int d, int h, int mi, int s) {
  if (y < kMinYear || y > kMaxYear || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 ||
      mi > 59 || s < 0 || s > 60)
    return std::nullopt;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // Lets mktime work out whether daylight saving time applies on that date.
  tm.tm_isdst = -1;
  std::time_t tt = std::mktime(&tm);
  if (tt == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(tt);
}

}  // namespace engine
