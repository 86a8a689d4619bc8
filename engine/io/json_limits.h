// Limits checked on any JSON text before it is parsed. The parser recurses once per
// nesting level, so a file of tens of thousands of brackets would overflow the
// stack; and a huge file would stall the start. Both are refused up front.
#pragma once
#include <cstddef>
#include <string_view>

#include "engine/core/result.h"

namespace engine {

struct JsonLimits {
  std::size_t maxBytes = 4u << 20;  // 4 MiB: far above any file the game writes
  int maxDepth = 64;                // nesting of objects and lists
};

// Error (naming the limit) when `text` is larger or deeper than `limits` allow.
// Brackets inside strings do not count. The text is not otherwise validated.
Result<void> CheckJsonLimits(std::string_view text, JsonLimits limits = {});

}  // namespace engine
