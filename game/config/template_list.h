// Short text for big amounts: a number is scaled down by whole groups of three
// digits and followed by the suffix of its group ("1.5K", "12.35M", "3aa"), using
// the rows of the shipped "Template List" table. Every amount of gold the player
// sees is written through here.
//
// What the rows alone do not settle:
// - The decimal separator is always "."; amounts are written culture-invariant.
// - A finite number whose group has no row is written as its rounded scaled value,
//   "e" and the group's zero count ("1.5e45"). The shipped table covers every
//   finite double, so this only shows with a shorter table.
// - +infinity is written "Inf" and -infinity "-Inf". NaN holds no amount and is
//   written as zero ("0" / "0.00").
// - Negative numbers use the row for 0; with "-" there they are written in full
//   ("-1500", "-7.60"). A value that rounds to zero never shows a minus sign.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/config/number_notation.h"

namespace purrlox {

// One row of the table: the digit group it names and the suffix written after it.
struct NumberTemplate {
  int zeroNumber = 0;     // zeros of the group: 0, 3, 6, ...
  std::string shortHand;  // "-" means numbers of this group are written in full
};

class TemplateList {
 public:
  TemplateList() = default;
  // Takes the rows in table order; the first row matching a group wins.
  explicit TemplateList(std::vector<NumberTemplate> templates);

  // Reads {"templates":[{"zeroNumber":0,"shortHand":"-"},...]}; logs one line and gives nothing when malformed.
  static std::optional<TemplateList> FromJson(const nlohmann::json& json);
  // Replaces the rows from JSON text; on bad input logs one line, keeps the old rows and returns false.
  bool LoadFromText(const std::string& text);

  // The rows in table order.
  const std::vector<NumberTemplate>& Templates() const { return templates; }

  // How the text operations write numbers of 1000 and more: through the suffix rows
  // (the default) or with an exponent. The player's choice; set on the shared table.
  NumberNotation notation = NumberNotation::Suffix;

  // Short form; numbers of a "-" group are written as whole numbers, halves away from zero.
  std::string ParseToStringNoDecimal(double number) const;
  // Short form; numbers of a "-" group are written with exactly two decimals, halves away from zero.
  std::string ParseToStringDecimal(double number) const;
  // Reads "number", or "number suffix" separated by white space; nothing for a bad number,
  // an unknown suffix or a result beyond double range.
  std::optional<double> ParseToNumber(const std::string& stringNumber) const;
  // Times a value can be divided by 10 before it drops below 10 (0 for anything below 10,
  // NaN included; 309 for +infinity, one past the largest finite double).
  static int ZeroCount(double number);

 private:
  std::string Format(double number, int fullDecimals) const;
  bool UsesExponent(double number) const;
  const NumberTemplate* FindRow(int group) const;
  void IndexRows();

  // Digit groups 0, 3, ... 309 (+infinity's count), each with its row.
  static constexpr int kGroups = 104;
  std::vector<NumberTemplate> templates;
  std::vector<int> rowOfGroup;  // index into templates by group / 3, or -1
};

}  // namespace purrlox
