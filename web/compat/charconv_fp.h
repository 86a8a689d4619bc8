// The C++ library that Debian's emscripten ships converts only integers with
// std::to_chars/std::from_chars. The browser build includes this header first, and it
// adds the floating-point conversions through the C library: the same results, the
// shortest form found by trying precisions until the text reads back exactly.
#pragma once
#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {
namespace purrlox_web {
inline to_chars_result Put(char* first, char* last, const char* text, int n) {
  if (n < 0 || n > last - first) return {last, errc::value_too_large};
  std::memcpy(first, text, static_cast<size_t>(n));
  return {first + n, errc{}};
}
inline to_chars_result Format(char* first, char* last, double value, chars_format fmt, int precision) {
  char text[512];
  const char* spec = fmt == chars_format::fixed ? "%.*f" : fmt == chars_format::scientific ? "%.*e" : "%.*g";
  if (fmt == chars_format::hex) spec = "%.*a";
  int n = std::snprintf(text, sizeof text, spec, precision, value);
  if (n >= static_cast<int>(sizeof text)) {
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), spec, precision, value);
    return Put(first, last, big.c_str(), n);
  }
  if (fmt == chars_format::scientific || (fmt == chars_format::general && std::strchr(text, 'e'))) {
    // C writes at least two exponent digits ("1e+05"); the standard form has no '+' and no padding zero.
    if (char* e = std::strchr(text, 'e')) {
      char* digits = e + 1;
      bool negative = *digits == '-';
      if (*digits == '+' || *digits == '-') ++digits;
      while (*digits == '0' && digits[1]) ++digits;
      char tail[16];
      std::snprintf(tail, sizeof tail, "e%s%s", negative ? "-" : "+", digits);
      std::strcpy(e, tail);
      n = static_cast<int>(std::strlen(text));
    }
  }
  return Put(first, last, text, n);
}
inline int Shortest(double value, chars_format fmt) {
  char text[64];
  for (int p = (fmt == chars_format::general ? 1 : 0); p < 17; ++p) {
    std::snprintf(text, sizeof text, fmt == chars_format::scientific ? "%.*e" : "%.*g", p, value);
    if (std::strtod(text, nullptr) == value) return p;
  }
  return 17;
}
}  // namespace purrlox_web

inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt, int precision) {
  return purrlox_web::Format(first, last, value, fmt, precision);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt) {
  if (!std::isfinite(value) || fmt == chars_format::fixed) {
    // Fixed needs as many fraction digits as the shortest general form has.
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    int p = 0;
    for (; p < 17; ++p) {
      std::snprintf(text, sizeof text, "%.*f", p, value);
      if (std::strtod(text, nullptr) == value) break;
    }
    return purrlox_web::Format(first, last, value, chars_format::fixed, p);
  }
  return purrlox_web::Format(first, last, value, fmt, purrlox_web::Shortest(value, fmt));
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  // The shortest of the fixed and the scientific forms, as the standard asks.
  char a[512], b[64];
  auto fa = to_chars(a, a + sizeof a, value, chars_format::fixed);
  auto fb = to_chars(b, b + sizeof b, value, chars_format::scientific);
  if (fa.ec == errc{} && fa.ptr - a <= fb.ptr - b) return purrlox_web::Put(first, last, a, static_cast<int>(fa.ptr - a));
  return purrlox_web::Put(first, last, b, static_cast<int>(fb.ptr - b));
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return to_chars(first, last, static_cast<double>(value));
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  // strtod wants a terminated string and accepts forms from_chars does not ('+', spaces, hex prefix).
  std::string text(first, last);
  if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])) ||
      text.find("0x") != std::string::npos || text.find("0X") != std::string::npos)
    return {first, errc::invalid_argument};
  errno = 0;
  char* end = nullptr;
  double parsed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* ptr = first + (end - text.c_str());
  if (errno == ERANGE) return {ptr, errc::result_out_of_range};
  value = parsed;
  return {ptr, errc{}};
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
  double d = 0;
  auto r = from_chars(first, last, d, fmt);
  if (r.ec == errc{}) value = static_cast<float>(d);
  return r;
}
}  // namespace std
#endif
