#include "engine/io/json_text.h"

#include <array>
#include <nlohmann/json.hpp>

namespace engine {

namespace {
// What each byte needs: nothing, an escape, or the library (bytes of UTF-8 sequences).
enum : unsigned char { kPlain, kEscape, kNonAscii };
constexpr auto kByteKinds = [] {
  std::array<unsigned char, 256> kinds{};
  for (int c = 0; c < 256; ++c)
    kinds[c] = c >= 0x80 ? kNonAscii : c < 0x20 || c == '"' || c == '\\' ? kEscape : kPlain;
  return kinds;
}();
}  // namespace

// ASCII text (nearly every key and value) is escaped here; anything else goes
// through the library, which also replaces invalid UTF-8 rather than failing.
void AppendJsonString(std::string& out, const std::string& s) {
  // Room for the worst case (every character as \u00XX), written in place, then cut.
  const size_t start = out.size();
  out.resize(start + 2 + 6 * s.size());
  char* w = out.data() + start;
  *w++ = '"';
  for (char ch : s) {
    const unsigned char c = static_cast<unsigned char>(ch);
    const unsigned char kind = kByteKinds[c];
    if (kind == kPlain) {
      *w++ = ch;
      continue;
    }
    if (kind == kNonAscii) {
      out.resize(start);
      out += nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      return;
    }
    *w++ = '\\';
    switch (c) {
      case '"': *w++ = '"'; break;
      case '\\': *w++ = '\\'; break;
      case '\b': *w++ = 'b'; break;
      case '\f': *w++ = 'f'; break;
      case '\n': *w++ = 'n'; break;
      case '\r': *w++ = 'r'; break;
      case '\t': *w++ = 't'; break;
      default: {
        static constexpr char kHex[] = "0123456789abcdef";
        *w++ = 'u';
        *w++ = '0';
        *w++ = '0';
        *w++ = kHex[c >> 4];
        *w++ = kHex[c & 0xF];
      }
    }
  }
  *w++ = '"';
  out.resize(static_cast<size_t>(w - out.data()));
}

}  // namespace engine
