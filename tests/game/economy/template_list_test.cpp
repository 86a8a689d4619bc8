// Big-number text against the shipped "Template List" table: the two text forms,
// the digit count, the reverse read, and loading the table.
#include "game/config/template_list.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace purrlox {
namespace {

std::string ShippedTableText() {
  std::ifstream file(std::string(PURRLOX_CONTENT_DIR) + "/tables/Template List.json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

const TemplateList& Shipped() {
  static const TemplateList list = [] {
    TemplateList loaded;
    EXPECT_TRUE(loaded.LoadFromText(ShippedTableText()));
    return loaded;
  }();
  return list;
}

constexpr double inf = std::numeric_limits<double>::infinity();

TEST(TemplateListTest, WritesAmountsInShortForm) {
  struct Case {
    double number;
    const char* noDecimal;
    const char* decimal;
  };
  const Case cases[] = {
      {0, "0", "0.00"},
      {5, "5", "5.00"},
      {7.6, "8", "7.60"},
      {999, "999", "999.00"},
      {999.4, "999", "999.40"},
      {999.5, "1000", "999.50"},  // rounds up in full but stays without suffix
      {1000, "1K", "1K"},
      {1234.5, "1.23K", "1.23K"},
      {1500, "1.5K", "1.5K"},
      {2000, "2K", "2K"},  // no trailing zeros after a suffix
      {999999, "1000K", "1000K"},  // rounding comes after the group is chosen
      {1005000, "1M", "1M"},  // 1.005 is held just below the half
      {12345678, "12.35M", "12.35M"},
      {123456789012, "123.46B", "123.46B"},
      {1.5e12, "1.5T", "1.5T"},
      {1e15, "1aa", "1aa"},
      // Scaled halves go to even; full-form halves go away from zero.
      {1125, "1.12K", "1.12K"},
      {1625, "1.62K", "1.62K"},
      {2.5, "3", "2.50"},
      {0.125, "0", "0.13"},
      {2.675, "3", "2.68"},  // full form rounds the 15 significant digits
      {0.004, "0", "0.00"},
      // Negative numbers always use the row for 0.
      {-7.6, "-8", "-7.60"},
      {-1500, "-1500", "-1500.00"},
      {-2.5, "-3", "-2.50"},
      {-0.001, "0", "0.00"},
      {-1e18, "-1000000000000000000", "-1000000000000000000.00"},
      // The digit count is the division loop, not a logarithm: 1e72 counts 71.
      {1e72, "1000as", "1000as"},
      {9.9999999999999985e+23, "1ad", "1ad"},
      {DBL_MAX, "179.77dt", "179.77dt"},
      // Non-finite values.
      {inf, "Inf", "Inf"},
      {-inf, "-Inf", "-Inf"},
      {std::nan(""), "0", "0.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "number " << c.number);
    EXPECT_EQ(Shipped().ParseToStringNoDecimal(c.number), c.noDecimal);
    EXPECT_EQ(Shipped().ParseToStringDecimal(c.number), c.decimal);
  }
}

TEST(TemplateListTest, CountsDigitsByDivision) {
  const std::pair<double, int> cases[] = {
      {0, 0},     {9.99, 0},  {10, 1},   {99.9, 1}, {999, 2},   {999.4, 2},          {1000, 3},
      {-5, 0},    {-1e9, 0},  {1e15, 15}, {1e72, 71}, {DBL_MAX, 308}, {std::nan(""), 0}, {inf, 309},
  };
  for (const auto& [number, count] : cases) {
    EXPECT_EQ(TemplateList::ZeroCount(number), count) << "number " << number;
  }
}

TEST(TemplateListTest, WritesGroupsBeyondTheTableWithTheirExponent) {
  TemplateList small({{0, "-"}, {3, "K"}});
  EXPECT_EQ(small.ParseToStringNoDecimal(1500), "1.5K");
  EXPECT_EQ(small.ParseToStringNoDecimal(1.5e6), "1.5e6");
  EXPECT_EQ(small.ParseToStringDecimal(123456789), "123.46e6");
  // Without any rows nothing is written empty.
  TemplateList empty;
  EXPECT_EQ(empty.ParseToStringDecimal(7.6), "7.6e0");
  // The first matching row wins.
  TemplateList doubled({{0, "-"}, {3, "K"}, {3, "X"}});
  EXPECT_EQ(doubled.ParseToStringNoDecimal(2000), "2K");
}

TEST(TemplateListTest, ReadsNumberAndSuffixBack) {
  struct Case {
    const char* text;
    std::optional<double> number;
  };
  const Case cases[] = {
      {"7.6", 7.6},
      {"1.5 K", 1500},
      {"  2 B\t", 2e9},
      {"12.35 M", 12350000},  // single precision: 12.35f * 1e6f is exactly 12350000
      {"3 -", 3},
      {"-1.5 K", -1500},
      {"1 ak", 1e45},  // beyond single precision: multiplied in double, not infinity
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc K", std::nullopt},
      {"1.5K", std::nullopt},  // the text forms have no space, so they are not read back
      {"1.5 zz", std::nullopt},
      {"inf", std::nullopt},
      {"1e39", std::nullopt},
      {"1e38 dt", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "text \"" << c.text << "\"");
    auto number = Shipped().ParseToNumber(c.text);
    ASSERT_EQ(number.has_value(), c.number.has_value());
    if (number) {
      EXPECT_DOUBLE_EQ(*number, *c.number);
    }
  }
}

TEST(TemplateListTest, ShippedTableCoversEveryFiniteDouble) {
  const auto& rows = Shipped().Templates();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().shortHand, "-");
  std::set<std::string> suffixes;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].zeroNumber, static_cast<int>(i) * 3) << "row " << i;
    EXPECT_FALSE(rows[i].shortHand.empty()) << "row " << i;
    EXPECT_TRUE(suffixes.insert(rows[i].shortHand).second) << "repeated suffix " << rows[i].shortHand;
  }
  EXPECT_GE(rows.back().zeroNumber, TemplateList::ZeroCount(DBL_MAX) / 3 * 3);
  EXPECT_EQ(rows[1].shortHand, "K");
  EXPECT_EQ(rows[2].shortHand, "M");
  EXPECT_EQ(rows[3].shortHand, "B");
  EXPECT_EQ(rows[4].shortHand, "T");
  EXPECT_EQ(rows[5].shortHand, "aa");
  EXPECT_EQ(rows[6].shortHand, "ab");
}

TEST(TemplateListTest, RejectsBadTablesWithOneLogLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"{\"templates\": [", "not valid JSON"},
      {"[]", "no \"templates\" list"},
      {"{\"templates\": {}}", "no \"templates\" list"},
      {"{\"templates\": []}", "\"templates\" has no rows"},
      {"{\"templates\": [{\"zeroNumber\": 0, \"shortHand\": \"-\"}, 3]}", "row 1 is not an object"},
      {"{\"templates\": [{\"shortHand\": \"-\"}]}", "row 0 has no 32-bit integer \"zeroNumber\""},
      {"{\"templates\": [{\"zeroNumber\": 1.5, \"shortHand\": \"-\"}]}", "row 0 has no 32-bit integer \"zeroNumber\""},
      {"{\"templates\": [{\"zeroNumber\": 4294967296, \"shortHand\": \"-\"}]}",
       "row 0 has no 32-bit integer \"zeroNumber\""},
      {"{\"templates\": [{\"zeroNumber\": 0, \"shortHand\": 1}]}", "row 0 has no text \"shortHand\""},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(text);
    TemplateList list({{0, "-"}, {3, "K"}});
    engine::LogCapture log;
    EXPECT_FALSE(list.LoadFromText(text));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{std::string("Template List not loaded: ") + reason});
    EXPECT_EQ(list.ParseToStringNoDecimal(1500), "1.5K");  // old rows kept
  }
}

TEST(TemplateListTest, BuildsFromParsedJson) {
  auto list = TemplateList::FromJson(nlohmann::json::parse(ShippedTableText()));
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(list->Templates().size(), Shipped().Templates().size());
  EXPECT_EQ(list->ParseToStringNoDecimal(12345678), "12.35M");
}

}  // namespace
}  // namespace purrlox

// The count without a loop agrees with dividing by ten until below ten, at every
// power of ten and a few units in the last place either side of it.
TEST(TemplateListTest, DigitCountMatchesRepeatedDivisionAtEveryPowerOfTen) {
  auto divided = [](double v) {
    int count = 0;
    while (v >= 10) {
      ++count;
      v /= 10;
    }
    return count;
  };
  int checked = 0;
  for (int k = 0; k <= 308; ++k) {
    double v = std::pow(10.0, k);
    for (int i = 0; i < 4; ++i) v = std::nextafter(v, 0.0);
    for (int i = 0; i < 9; ++i, v = std::nextafter(v, std::numeric_limits<double>::infinity())) {
      if (std::isinf(v)) break;
      ASSERT_EQ(purrlox::TemplateList::ZeroCount(v), divided(v)) << "number " << v;
      if (double w = v * 5.5; !std::isinf(w)) {
        ASSERT_EQ(purrlox::TemplateList::ZeroCount(w), divided(w)) << "number " << w;
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 2700);
}
