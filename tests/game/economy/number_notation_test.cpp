// Every notation over a table of numbers; below 1000 and for non-finite numbers the
// suffix table's text stands in all of them.
#include <gtest/gtest.h>

#include <limits>

#include "game/config/template_list.h"

using namespace purrlox;

// Writes each number through one TemplateList while switching its notation between calls, then
// checks the exponent formatter on its own at the points where rounding or the exponent range
// changes the result. Suffix has to come first in the loop, because its two-decimal text is kept
// as the reference for small numbers in the other notations.
TEST(NumberNotation, EveryNotationOnATableOfNumbers) {
  TemplateList table({{0, "-"}, {3, "K"}, {6, "M"}, {9, "B"}});
  struct Row {
    double number;
    const char* suffix;
    const char* scientific;
    const char* engineering;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Rounding does not move a suffix: 999999 becomes 1000K, while the exponent forms carry to 1e6.
  // 1e15 is past the range of B and falls back to an exponent, and -1500 gets no suffix.
  const Row rows[] = {
      {0, "0", "0", "0"},
      {999, "999", "999", "999"},
      {999.5, "1000", "1000", "1000"},
      {1000, "1K", "1e3", "1e3"},
      {1234.5, "1.23K", "1.23e3", "1.23e3"},
      {1500, "1.5K", "1.5e3", "1.5e3"},
      {999999, "1000K", "1e6", "1e6"},
      {12345678, "12.35M", "1.23e7", "12.35e6"},
      {123456789012, "123.46B", "1.23e11", "123.46e9"},
      {1e15, "1e15", "1e15", "1e15"},
      {1.23e44, "123e42", "1.23e44", "123e42"},
      {1.23e45, "1.23e45", "1.23e45", "1.23e45"},
      {-1500, "-1500", "-1.5e3", "-1.5e3"},
      {inf, "Inf", "Inf", "Inf"},
  };
  for (const Row& r : rows) {
    table.notation = NumberNotation::Suffix;
    EXPECT_EQ(table.ParseToStringNoDecimal(r.number), r.suffix) << r.number;
    const std::string suffixDecimal = table.ParseToStringDecimal(r.number);
    const bool small = r.number > -1000 && r.number < 1000;
    table.notation = NumberNotation::Scientific;
    EXPECT_EQ(table.ParseToStringNoDecimal(r.number), r.scientific) << r.number;
    // The two-decimal form differs from the whole one only below 1000.
    EXPECT_EQ(table.ParseToStringDecimal(r.number), small ? suffixDecimal : std::string(r.scientific)) << r.number;
    table.notation = NumberNotation::Engineering;
    EXPECT_EQ(table.ParseToStringNoDecimal(r.number), r.engineering) << r.number;
  }
  // Small numbers keep their two decimals whatever the notation.
  table.notation = NumberNotation::Engineering;
  EXPECT_EQ(table.ParseToStringDecimal(7.6), "7.60");
}

TEST(NumberNotation, RoundingCarriesIntoTheNextExponent) {
  EXPECT_EQ(FormatWithExponent(9.9999e5, NumberNotation::Scientific), "1e6");
  // 999.996 rounds to 1000.00 at two decimals, so the exponent moves up by three.
  EXPECT_EQ(FormatWithExponent(999.996e3, NumberNotation::Engineering), "1e6");
  EXPECT_EQ(FormatWithExponent(1e300, NumberNotation::Engineering), "1e300");
  // Engineering exponents are multiples of three, so 301 goes down to 300 and the mantissa becomes
  // 10.
  EXPECT_EQ(FormatWithExponent(1e301, NumberNotation::Engineering), "10e300");
  // A stored value that matches no notation falls back to Suffix.
  EXPECT_EQ(NotationFromSetting(7), NumberNotation::Suffix);
}
