// A UI text: the string, its font (set by the game for the current language),
// size in reference units, colour and alignment. Simple rich text is parsed into
// runs for the renderer: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name>,
// <size=N>, <b> and <i>, each closed by its </tag>; tags nest. Anything that
// is not a well-formed tag is shown as written.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// A stretch of text drawn in one style.
struct TextRun {
  std::string text;
  Color color;
  float fontSize = 0;
  bool bold = false;
  bool italic = false;
  bool operator==(const TextRun&) const = default;
};

class Text : public Graphic {
 public:
  std::string text;
  std::string font;  // font name for the current language; empty: the default font
  float fontSize = 36;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool richText = true;
  bool wrap = true;         // wrap lines at the rectangle's width
  float lineSpacing = 1;
  bool bestFit = false;     // shrink (down to minFontSize) or grow (up to maxFontSize) to fit the rectangle
  float minFontSize = 10;
  float maxFontSize = 40;

  GraphicKind Kind() const override { return GraphicKind::Text; }

  // The runs to draw with base colour `drawColor` (see ParseRichText); one run without rich text.
  std::vector<TextRun> Runs(Color drawColor) const;
  // The text without its rich-text tags.
  std::string PlainText() const;
};

// Splits `text` into runs. Untagged text has `baseColor` and `baseSize`; a colour
// tag replaces the colour and multiplies its alpha by the base alpha (so fading
// the text fades tagged parts too); empty runs are left out.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize);
// The colour of a rich-text colour value ("#RRGGBB", "#RRGGBBAA", "#RGB" or a name such as "orange").
bool ParseColorValue(std::string_view value, Color& out);

}  // namespace engine
