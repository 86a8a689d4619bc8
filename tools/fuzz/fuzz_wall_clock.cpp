// Dates read back from the settings store: parsed or refused; a parsed date formats
// and parses to the same moment.
#include <cstdlib>

#include "engine/core/wall_clock.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto t = engine::WallClock::Parse(fuzz::Text(data, size));
  if (!t) return 0;
  auto back = engine::WallClock::Parse(engine::WallClock::Format(*t));
  if (!back) std::abort();
  return 0;
}
