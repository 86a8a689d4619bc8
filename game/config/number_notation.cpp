#include "game/config/number_notation.h"

#include <cmath>
#include <cstdio>

namespace purrlox {

NumberNotation NotationFromSetting(int value) {
  switch (value) {
    case 1:
      return NumberNotation::Scientific;
    case 2:
      return NumberNotation::Engineering;
    default:
      return NumberNotation::Suffix;
  }
}

std::string FormatWithExponent(double number, NumberNotation notation) {
  const int step = notation == NumberNotation::Engineering ? 3 : 1;
  double a = std::fabs(number);
  int exp = static_cast<int>(std::floor(std::log10(a)));
  // log10 can land one off next to a power of ten.
  if (std::pow(10.0, exp) > a) --exp;
  if (std::pow(10.0, exp + 1) <= a) ++exp;
  exp -= ((exp % step) + step) % step;
  double mantissa = a / std::pow(10.0, exp);
  double rounded = std::nearbyint(mantissa * 100) / 100;
  // Rounding can carry into the next exponent step (9.999e5 is 1e6, 999.996e3 is 1e6).
  if (rounded >= std::pow(10.0, step)) {
    exp += step;
    rounded = std::nearbyint(rounded / std::pow(10.0, step) * 100) / 100;
  }
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f", rounded);
  std::string m = buf;
  while (!m.empty() && m.back() == '0') m.pop_back();
  if (!m.empty() && m.back() == '.') m.pop_back();
  return (number < 0 ? "-" : "") + m + "e" + std::to_string(exp);
}

}  // namespace purrlox
