// Big-number text: digit count, group choice, rounding and the two text forms,
// plus the reverse read. The text path runs for every visible amount each frame,
// so it writes into a stack buffer and allocates only the returned string.
#include "game/config/template_list.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace purrlox {
namespace {

constexpr int maxPow10 = 308;
constexpr std::string_view fullMarker = "-";
// Large enough for any finite double written in full with two decimals.
constexpr std::size_t textCapacity = 400;

// Correctly rounded 10^k for every k a finite double can need; read once from
// decimal text so each entry is the nearest double, as a literal would be.
const std::array<double, maxPow10 + 1>& Pow10Table() {
  static const std::array<double, maxPow10 + 1> table = [] {
    std::array<double, maxPow10 + 1> values{};
    char text[8];
    for (int k = 0; k <= maxPow10; ++k) {
      text[0] = '1';
      text[1] = 'e';
      auto end = std::to_chars(text + 2, text + sizeof text, k).ptr;
      std::from_chars(text, end, values[k]);
    }
    return values;
  }();
  return table;
}

// The loop of ZeroCount divides by ten, rounding each time, so its answer can
// sit a few units in the last place off the true powers of ten. Division is
// monotonic, so for each count k there is a least value reaching it: found once
// here, near 10^k, by running that very loop. ZeroCount then compares against it.
int DivisionCount(double v) {
  int count = 0;
  while (v >= 10) {
    ++count;
    v /= 10;
  }
  return count;
}

const std::array<double, maxPow10 + 2>& CountThresholds() {
  static const std::array<double, maxPow10 + 2> table = [] {
    std::array<double, maxPow10 + 2> least{};
    least[0] = -std::numeric_limits<double>::infinity();
    for (int k = 1; k <= maxPow10; ++k) {
      double v = Pow10Table()[k];
      while (DivisionCount(v) < k) v = std::nextafter(v, std::numeric_limits<double>::infinity());
      while (true) {
        double below = std::nextafter(v, 0.0);
        if (DivisionCount(below) < k) break;
        v = below;
      }
      least[k] = v;
    }
    least[maxPow10 + 1] = std::numeric_limits<double>::infinity();
    return least;
  }();
  return table;
}

double Pow10(int k) {
  if (k >= 0 && k <= maxPow10) return Pow10Table()[k];
  return std::pow(10.0, k);
}

// Rounds to two decimals, halves to even. From 2^52 up every double is whole, so
// it is returned as it is instead of being disturbed by the scaling.
double RoundToCents(double value) {
  if (!(std::fabs(value) < 0x1p52)) return value;
  return std::nearbyint(value * 100.0) / 100.0;
}

// Writes x rounded to two decimals (halves to even) in the shortest form: no
// trailing zeros, no trailing point ("1.5", "12.35", "1000").
char* WriteScaled(char* out, char* end, double x) {
  double hundredths = x * 100.0;
  if (!(std::fabs(hundredths) < 1e15)) {
    // Only reachable with a table whose row for 0 carries a suffix; the value is
    // whole at this size, so rounding leaves it unchanged.
    return std::to_chars(out, end, x, std::chars_format::general, 15).ptr;
  }
  long long n = std::llrint(hundredths);
  if (n < 0) {
    *out++ = '-';
    n = -n;
  }
  out = std::to_chars(out, end, n / 100).ptr;
  int cents = static_cast<int>(n % 100);
  if (cents != 0) {
    *out++ = '.';
    *out++ = static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) *out++ = static_cast<char>('0' + cents % 10);
  }
  return out;
}

// Writes the number in full with `decimals` decimals. Like a custom "0"/"0.00"
// pattern it starts from the number's 15 significant digits and rounds those
// halves away from zero, so 2.675 (held a hair below in binary) shows "2.68".
char* WriteFull(char* out, double number, int decimals) {
  char sci[32];
  auto sciEnd = std::to_chars(sci, sci + sizeof sci, std::fabs(number), std::chars_format::scientific, 14).ptr;
  // sci is "d.dddddddddddddde±XX": 15 digits, then the decimal exponent.
  char digits[16];
  digits[0] = sci[0];
  std::memcpy(digits + 1, sci + 2, 14);
  const char* expText = sci + 17;
  if (*expText == '+') ++expText;
  int exponent = 0;
  std::from_chars(expText, sciEnd, exponent);

  // Keep the digits down to the last written decimal; digit i stands for 10^(exponent - i).
  int kept = exponent + 1 + decimals;
  int length = 0;
  if (kept >= 15) {
    length = 15;
  } else if (kept >= 0) {
    length = kept;
    if (digits[kept] >= '5') {
      int i = kept - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        // Carried past the first digit: the value became a power of ten.
        std::memmove(digits + 1, digits, static_cast<std::size_t>(length));
        digits[0] = '1';
        ++length;
        ++exponent;
      }
    }
  }
  auto digitAt = [&](int place) {
    int i = exponent - place;
    return (i >= 0 && i < length) ? digits[i] : '0';
  };
  bool isZero = true;
  for (int i = 0; i < length; ++i) isZero = isZero && digits[i] == '0';

  if (number < 0 && !isZero) *out++ = '-';
  for (int place = exponent < 0 ? 0 : exponent; place >= 0; --place) *out++ = digitAt(place);
  if (decimals > 0) {
    *out++ = '.';
    for (int place = -1; place >= -decimals; --place) *out++ = digitAt(place);
  }
  return out;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Reads the rows, or says in `error` what is wrong with them.
std::optional<std::vector<NumberTemplate>> ReadRows(const nlohmann::json& json, std::string& error) {
  if (!json.is_object() || !json.contains("templates") || !json["templates"].is_array()) {
    error = "no \"templates\" list";
    return std::nullopt;
  }
  const auto& list = json["templates"];
  if (list.empty()) {
    error = "\"templates\" has no rows";
    return std::nullopt;
  }
  std::vector<NumberTemplate> rows;
  rows.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& row = list[i];
    const std::string where = "row " + std::to_string(i);
    if (!row.is_object()) {
      error = where + " is not an object";
      return std::nullopt;
    }
    auto zero = row.find("zeroNumber");
    bool zeroFits = false;
    if (zero != row.end() && zero->is_number_unsigned()) {
      zeroFits = zero->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    } else if (zero != row.end() && zero->is_number_integer()) {
      auto value = zero->get<std::int64_t>();
      zeroFits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    }
    if (!zeroFits) {
      error = where + " has no 32-bit integer \"zeroNumber\"";
      return std::nullopt;
    }
    auto shortHand = row.find("shortHand");
    if (shortHand == row.end() || !shortHand->is_string()) {
      error = where + " has no text \"shortHand\"";
      return std::nullopt;
    }
    rows.push_back({zero->get<int>(), shortHand->get<std::string>()});
  }
  return rows;
}

void LogNotLoaded(const std::string& reason) { engine::Debug::Log("Template List not loaded: " + reason); }

}  // namespace

TemplateList::TemplateList(std::vector<NumberTemplate> templates) : templates(std::move(templates)) { IndexRows(); }

std::optional<TemplateList> TemplateList::FromJson(const nlohmann::json& json) {
  std::string error;
  auto rows = ReadRows(json, error);
  if (!rows) {
    LogNotLoaded(error);
    return std::nullopt;
  }
  return TemplateList(std::move(*rows));
}

bool TemplateList::LoadFromText(const std::string& text) {
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    LogNotLoaded("not valid JSON");
    return false;
  }
  auto loaded = FromJson(json);
  if (!loaded) return false;
  templates = std::move(loaded->templates);
  IndexRows();
  return true;
}

std::string TemplateList::ParseToStringNoDecimal(double number) const {
  if (UsesExponent(number)) return FormatWithExponent(number, notation);
  return Format(number, 0);
}

std::string TemplateList::ParseToStringDecimal(double number) const {
  if (UsesExponent(number)) return FormatWithExponent(number, notation);
  return Format(number, 2);
}

bool TemplateList::UsesExponent(double number) const {
  return notation != NumberNotation::Suffix && std::isfinite(number) && std::fabs(number) >= 1000;
}

int TemplateList::ZeroCount(double number) {
  if (number == std::numeric_limits<double>::infinity()) return maxPow10 + 1;
  if (!(number >= 10)) return 0;  // NaN included
  // log10(2) ~ 1233 / 4096 puts the estimate at the count or one below it.
  int k = std::clamp(std::ilogb(number) * 1233 >> 12, 1, maxPow10);
  const auto& least = CountThresholds();
  while (k > 1 && number < least[k]) --k;
  while (k < maxPow10 && number >= least[k + 1]) ++k;
  return k;
}

void TemplateList::IndexRows() {
  // The first row matching a group wins, as a scan in table order would find.
  rowOfGroup.assign(kGroups, -1);
  for (int g = 0; g < kGroups; ++g) {
    int group = g * 3;
    for (std::size_t i = 0; i < templates.size(); ++i) {
      const auto& row = templates[i];
      if (row.zeroNumber <= group && group < static_cast<std::int64_t>(row.zeroNumber) + 3) {
        rowOfGroup[static_cast<std::size_t>(g)] = static_cast<int>(i);
        break;
      }
    }
  }
}

const NumberTemplate* TemplateList::FindRow(int group) const {
  int g = group / 3;
  if (group < 0 || g >= static_cast<int>(rowOfGroup.size())) return nullptr;
  int i = rowOfGroup[static_cast<std::size_t>(g)];
  return i < 0 ? nullptr : &templates[static_cast<std::size_t>(i)];
}

std::string TemplateList::Format(double number, int fullDecimals) const {
  if (std::isnan(number)) number = 0.0;
  if (std::isinf(number)) return number > 0 ? "Inf" : "-Inf";

  int group = ZeroCount(number) / 3 * 3;
  const NumberTemplate* row = FindRow(group);
  char text[textCapacity];
  char* end = text + sizeof text;
  if (row != nullptr && row->shortHand == fullMarker) {
    return std::string(text, WriteFull(text, number, fullDecimals));
  }
  char* out = WriteScaled(text, end, number / Pow10(group));
  if (row == nullptr) {
    *out++ = 'e';
    out = std::to_chars(out, end, group).ptr;
    return std::string(text, out);
  }
  std::string result;
  result.reserve(static_cast<std::size_t>(out - text) + row->shortHand.size());
  result.append(text, out);
  result += row->shortHand;
  return result;
}

std::optional<double> TemplateList::ParseToNumber(const std::string& stringNumber) const {
  const char* p = stringNumber.data();
  const char* end = p + stringNumber.size();
  auto nextPiece = [&]() {
    while (p < end && IsSpace(*p)) ++p;
    const char* start = p;
    while (p < end && !IsSpace(*p)) ++p;
    return std::string_view(start, static_cast<std::size_t>(p - start));
  };
  std::string_view numberPiece = nextPiece();
  std::string_view suffixPiece = nextPiece();

  if (!numberPiece.empty() && numberPiece.front() == '+') numberPiece.remove_prefix(1);
  if (numberPiece.empty()) return std::nullopt;
  float x = 0.0f;
  auto [parsedEnd, ec] = std::from_chars(numberPiece.data(), numberPiece.data() + numberPiece.size(), x);
  if (ec != std::errc() || parsedEnd != numberPiece.data() + numberPiece.size() || !std::isfinite(x)) {
    return std::nullopt;
  }

  double value = x;
  if (!suffixPiece.empty()) {
    const NumberTemplate* row = nullptr;
    for (const auto& candidate : templates) {
      if (candidate.shortHand == suffixPiece) {
        row = &candidate;
        break;
      }
    }
    if (row == nullptr) return std::nullopt;
    if (row->shortHand != fullMarker) {
      double scale = Pow10(row->zeroNumber);
      float product = x * static_cast<float>(scale);
      // Single precision ends near 3.4e38; larger suffixes are multiplied in double
      // instead of turning every such text into infinity.
      value = std::isfinite(product) ? product : static_cast<double>(x) * scale;
      if (!std::isfinite(value)) return std::nullopt;
    }
  }
  return RoundToCents(value);
}

}  // namespace purrlox
