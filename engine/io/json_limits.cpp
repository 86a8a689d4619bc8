/*
 * One pass over the raw bytes follows bracket depth and whether it is inside a string, and stops
 * at the first limit broken.
 */
#include "engine/io/json_limits.h"

#include <string>

namespace engine {

Result<void> CheckJsonLimits(std::string_view text, JsonLimits limits) {
  if (text.size() > limits.maxBytes)
    return Error{"larger than " + std::to_string(limits.maxBytes) + " bytes"};
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > limits.maxDepth) return Error{"nested deeper than " + std::to_string(limits.maxDepth)};
        break;
      case ']':
      case '}':
        // A surplus closing bracket leaves the depth at 0, so it cannot buy room for deeper
        // nesting later in the text.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return {};
}

}  // namespace engine
