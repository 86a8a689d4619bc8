/*
 * Splits marked-up text into runs of one style, using a stack whose bottom entry is the base
 * style. ParseRichText asks ReadTag about each '<'; an accepted tag pushes or pops a style, and
 * everything else gathers in `pending`. That text must be flushed before the stack changes,
 * because a run takes its style from the top entry.
 */
#include "engine/ui/text.h"

#include <cstdlib>

namespace engine {
namespace {

struct Named {
  std::string_view name;
  uint32_t rgb;
};
constexpr Named kNamedColors[] = {
    {"white", 0xFFFFFF}, {"black", 0x000000}, {"red", 0xFF0000},     {"green", 0x008000},
    {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"orange", 0xFFA500}, {"purple", 0x800080},
    {"grey", 0x808080},  {"gray", 0x808080},  {"cyan", 0x00FFFF},   {"magenta", 0xFF00FF},
    {"brown", 0xA52A2A}, {"lime", 0x00FF00},  {"navy", 0x000080},   {"olive", 0x808000},
    {"teal", 0x008080},  {"silver", 0xC0C0C0}, {"maroon", 0x800000}, {"aqua", 0x00FFFF},
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Style {
  Color color;
  float size;
  bool bold, italic;
  std::string_view tag;  // the tag that opened this style
};

// Reads the tag starting at text[at] == '<'. Fills `name`, `value` and `closing`;
// returns the index after '>' or npos when it is not a tag we know.
size_t ReadTag(std::string_view text, size_t at, std::string_view& name, std::string_view& value, bool& closing) {
  size_t end = text.find('>', at);
  if (end == std::string_view::npos) return end;
  std::string_view body = text.substr(at + 1, end - at - 1);
  closing = !body.empty() && body[0] == '/';
  if (closing) body.remove_prefix(1);
  size_t eq = body.find('=');
  name = body.substr(0, eq);
  value = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  // Names must match exactly, including case and spaces, so the "< b>" in "a < b>" stays text.
  if (name != "color" && name != "size" && name != "b" && name != "i") return std::string_view::npos;
  if (closing && eq != std::string_view::npos) return std::string_view::npos;
  return end + 1;
}

}  // namespace

// Returns false without touching `out` when the value is not a known colour.
bool ParseColorValue(std::string_view v, Color& out) {
  if (!v.empty() && v[0] == '#') {
    v.remove_prefix(1);
    int d[8];
    // The length check also keeps the loop below within the eight entries of `d`.
    if (v.size() != 3 && v.size() != 6 && v.size() != 8) return false;
    for (size_t i = 0; i < v.size(); ++i)
      if ((d[i] = Hex(v[i])) < 0) return false;
    if (v.size() == 3) {
      // Multiplying by 17 repeats the digit: 8 becomes 136, the same as hex 88.
      out = {d[0] * 17 / 255.0f, d[1] * 17 / 255.0f, d[2] * 17 / 255.0f, 1};
      return true;
    }
    auto byte = [&](int i) { return (d[i] * 16 + d[i + 1]) / 255.0f; };
    out = {byte(0), byte(2), byte(4), v.size() == 8 ? byte(6) : 1.0f};
    return true;
  }
  for (auto& n : kNamedColors)
    if (n.name == v) {
      out = Color::Hex(n.rgb);
      return true;
    }
  return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize) {
  std::vector<TextRun> runs;
  std::vector<Style> stack{{baseColor, baseSize, false, false, {}}};
  std::string pending;
  // Joins the text to the previous run when the style is equal, so "a<b></b>b" yields the single
  // run "ab".
  auto flush = [&] {
    if (pending.empty()) return;
    const Style& s = stack.back();
    if (!runs.empty() && runs.back().color == s.color && runs.back().fontSize == s.size &&
        runs.back().bold == s.bold && runs.back().italic == s.italic)
      runs.back().text += pending;
    else
      runs.push_back({pending, s.color, s.size, s.bold, s.italic});
    pending.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      std::string_view name, value;
      bool closing = false;
      size_t next = ReadTag(text, i, name, value, closing);
      bool taken = false;
      if (next != std::string_view::npos) {
        if (closing) {
          // A closing tag only counts when it closes the innermost open tag.
          if (stack.size() > 1 && stack.back().tag == name) {
            // In "<b><i>x</b>" the innermost tag is i, so "</b>" is shown as text. A tag left open
            // lasts to the end.
            flush();
            stack.pop_back();
            taken = true;
          }
        } else {
          // Starts from a copy of the current style, so a nested tag changes one property and
          // keeps the rest.
          Style s = stack.back();
          s.tag = name;
          taken = true;
          if (name == "color") {
            Color c;
            // Uses the base alpha, not the enclosing style's, so nested colours are not faded
            // twice. With base alpha 0.5, "#FF000080" gets about 0.25.
            if ((taken = ParseColorValue(value, c))) s.color = {c.r, c.g, c.b, c.a * baseColor.a};
          } else if (name == "size") {
            char* end = nullptr;
            // The view has no terminating null, which strtof needs, hence the copy.
            std::string num(value);
            float v = std::strtof(num.c_str(), &end);
            // The whole value must be a positive number; "12px" leaves the tag as text.
            if ((taken = !num.empty() && *end == 0 && v > 0)) s.size = v;
          } else if (name == "b") {
            taken = value.empty();
            s.bold = true;
          } else {
            taken = value.empty();
            s.italic = true;
          }
          if (taken) {
            flush();
            stack.push_back(s);
          }
        }
      }
      if (taken) {
        i = next;
        continue;
      }
    }
    // Only one character is taken before scanning resumes, so a real tag right after a stray '<'
    // still counts: "<<b>x</b>" gives "<" and a bold "x".
    pending += text[i++];
  }
  flush();
  return runs;
}

std::vector<TextRun> Text::Runs(Color drawColor) const {
  if (!richText) return text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text, drawColor, fontSize}};
  return ParseRichText(text, drawColor, fontSize);
}

std::string Text::PlainText() const {
  if (!richText) return text;
  std::string out;
  // Goes through the same parser as Runs, so rejected tags stay in the plain text too.
  for (auto& r : ParseRichText(text, color, fontSize)) out += r.text;
  return out;
}

}  // namespace engine
