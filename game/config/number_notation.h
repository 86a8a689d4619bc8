// The ways the player can choose to write big numbers: the suffix table, scientific
// ("1.23e45") or engineering ("123e42", the exponent a multiple of three). Numbers
// below 1000 read the same in every notation.
#pragma once
#include <string>

namespace purrlox {

enum class NumberNotation { Suffix = 0, Scientific = 1, Engineering = 2 };

// The notation stored under a settings value (anything unknown is the suffix table).
NumberNotation NotationFromSetting(int value);
// `number` in scientific or engineering form: the mantissa rounded to two decimals,
// trailing zeros dropped, then "e" and the exponent. Meant for finite |number| >= 1000.
std::string FormatWithExponent(double number, NumberNotation notation);

}  // namespace purrlox
