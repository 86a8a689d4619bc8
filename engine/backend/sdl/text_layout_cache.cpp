/*
 * Turns a text and its box into positioned, ready-rendered textures, and keeps the results so that
 * an unchanged text is not laid out again. A lookup key gathers what affects the layout but no
 * draw colour, so recolouring a text costs no new layout. On a miss, the text is parsed into runs,
 * cut into tokens, gathered into lines of same-font segments, and each visible segment is rendered
 * to one texture. Every lookup stamps the layout with the current frame, and eviction goes by that
 * stamp.
 */
#include "engine/backend/sdl/text_layout_cache.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/ui/text.h"

namespace engine::sdl {
namespace {

// Reaching this count triggers an eviction before the next insert; it is not a hard cap, as
// layouts used in the current frame are kept.
constexpr size_t kMaxLayouts = 384;
// Untagged runs are parsed with this colour so they can be told from tagged ones;
// they take the draw colour when drawn.
constexpr Color kUntagged{0.1234f, 0.5678f, 0.9012f, 1};

// Order matters: the shifts of h make the same values mixed in another order give a different
// result.
size_t Mix(size_t h, size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }

// The text is a view into its run's string, so the runs must stay unchanged while tokens are in
// use.
struct Token {
  size_t run;
  std::string_view text;
  bool space, newline;
  bool glued = false;  // the rest of a word after a change of script: no break before it
};

// A stretch of one run in one font, which becomes a single texture.
struct Segment {
  size_t run;
  TTF_Font* font;
  std::string text;
  int w = 0;
};

struct Line {
  std::vector<Segment> segments;
  int width = 0;
  int ascent = 0, height = 0;
};

// Splits a run's text into words, spaces and line breaks. Chinese and Japanese
// characters are words of their own, as lines may break between any two of them.
void Tokenise(size_t run, std::string_view s, std::vector<Token>& out) {
  size_t i = 0;
  while (i < s.size()) {
    size_t start = i;
    if (s[i] == '\n') {
      out.push_back({run, s.substr(i, 1), false, true});
      ++i;
      continue;
    }
    if (s[i] == ' ') {
      while (i < s.size() && s[i] == ' ') ++i;
      out.push_back({run, s.substr(start, i - start), true, false});
      continue;
    }
    bool glued = false;
    int script = -1;  // of the word's piece so far: 1 Thai, 0 anything else
    while (i < s.size() && s[i] != ' ' && s[i] != '\n') {
      size_t at = i;
      uint32_t cp = NextCodePoint(s, at);
      // Thai and Latin letters inside one word come from different fonts, so the
      // word is cut where the script changes (punctuation, digits, "X2!").
      const int here = cp >= 0x0E00 && cp <= 0x0E7F ? 1 : 0;
      // Latin "AB" followed directly by Thai letters gives two tokens, the second glued, so
      // wrapping cannot part them.
      if (script >= 0 && here != script && i > start) {
        out.push_back({run, s.substr(start, i - start), false, false, glued});
        glued = true;
        start = i;
      }
      script = here;
      bool unspaced = (cp >= 0x3000 && cp <= 0x9FFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
      if (unspaced) {
        // CJK: a break may fall before and after every character.
        if (i > start) out.push_back({run, s.substr(start, i - start), false, false, glued});
        out.push_back({run, s.substr(i, at - i), false, false});
        // The character just pushed allows a break after it, so what follows starts unglued.
        glued = false;
        i = at;
        start = i;
        continue;
      }
      i = at;
    }
    if (i > start) out.push_back({run, s.substr(start, i - start), false, false, glued});
  }
}

int Width(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  if (font && !s.empty()) TTF_SizeUTF8(font, s.c_str(), &w, &h);
  return w;
}

}  // namespace

TextLayoutKey TextLayoutKey::Of(const Text& t, Vec2 box, float scale, bool wrap) {
  TextLayoutKey k;
  k.text = t.text;
  k.font = t.font;
  k.fontSize = t.fontSize;
  k.scale = scale;
  // Whole pixels, so a box that shifts by a fraction of a pixel usually finds the same layout.
  k.boxW = static_cast<int>(std::lround(box.x));
  k.boxH = static_cast<int>(std::lround(box.y));
  k.alignment = static_cast<int>(t.alignment);
  k.rich = t.richText;
  k.wrap = wrap;
  k.bestFit = t.bestFit;
  k.lineSpacing = t.lineSpacing;
  // The limits count only with best fit; zeroing them otherwise stops unused values from splitting
  // the cache.
  k.minFontSize = t.bestFit ? t.minFontSize : 0;
  k.maxFontSize = t.bestFit ? t.maxFontSize : 0;
  return k;
}

size_t TextLayoutCache::Hash::operator()(const TextLayoutKey& k) const {
  size_t h = std::hash<std::string_view>{}(k.text);
  h = Mix(h, std::hash<std::string_view>{}(k.font));
  h = Mix(h, std::hash<float>{}(k.fontSize));
  h = Mix(h, std::hash<float>{}(k.scale));
  h = Mix(h, static_cast<size_t>(k.boxW) * 131 + static_cast<size_t>(k.boxH));
  // Multiplying by 8 leaves three low bits for the flags: alignment 4 with only wrap set gives 34.
  h = Mix(h, static_cast<size_t>(k.alignment) * 8 + k.rich * 4 + k.wrap * 2 + k.bestFit);
  return h;
}

TextLayoutCache::TextLayoutCache(SDL_Renderer* r, FontLibrary& f) : renderer(r), fonts(f) {}

TextLayoutCache::~TextLayoutCache() {
  for (auto& [key, slot] : layouts)
    for (auto& p : slot.layout.pieces) SDL_DestroyTexture(p.texture);
}

const TextLayout& TextLayoutCache::Get(const TextLayoutKey& key) {
  if (auto it = layouts.find(key); it != layouts.end()) {
    it->second.layout.lastUsed = frame;
    return it->second.layout;
  }
  if (layouts.size() >= kMaxLayouts) Evict();
  // The caller's strings may not outlive the call, so the stored key points at copies. They sit on
  // the heap because moving the slot would otherwise move short strings and leave the key
  // dangling.
  auto stored = std::make_unique<StoredKey>(StoredKey{std::string(key.text), std::string(key.font)});
  TextLayoutKey own = key;
  own.text = stored->text;
  own.font = stored->font;
  Slot slot;
  slot.stored = std::move(stored);
  Build(own, slot.layout);
  slot.layout.lastUsed = frame;
  return layouts.emplace(own, std::move(slot)).first->second.layout;
}

void TextLayoutCache::Evict() {
  // Drop the older half, so eviction runs rarely.
  std::vector<uint64_t> ages;
  ages.reserve(layouts.size());
  for (auto& [k, s] : layouts) ages.push_back(s.layout.lastUsed);
  std::nth_element(ages.begin(), ages.begin() + ages.size() / 2, ages.end());
  // The median stamp: with stamps 1, 2, 5 and 9 the cut is 5, so the first three go and 9 stays.
  uint64_t cut = ages[ages.size() / 2];
  for (auto it = layouts.begin(); it != layouts.end();) {
    if (it->second.layout.lastUsed <= cut && it->second.layout.lastUsed != frame) {
      for (auto& p : it->second.layout.pieces) SDL_DestroyTexture(p.texture);
      it = layouts.erase(it);
    } else {
      ++it;
    }
  }
}

void TextLayoutCache::Build(const TextLayoutKey& key, TextLayout& out) {
  std::vector<TextRun> runs;
  if (key.rich)
    runs = ParseRichText(key.text, kUntagged, key.fontSize);
  else if (!key.text.empty())
    runs.push_back({std::string(key.text), kUntagged, key.fontSize});
  // An empty text is cached as a layout without pieces. The code below relies on run 0 existing.
  if (runs.empty()) return;
  FontFace face = FontLibrary::FaceFor(key.font);
  std::vector<Token> tokens;
  for (size_t r = 0; r < runs.size(); ++r) Tokenise(r, runs[r].text, tokens);

  // Lays the tokens out at `factor` x the authored sizes; returns the lines.
  auto layout = [&](float factor, std::vector<Line>& lines) {
    // Best fit calls this repeatedly with the same vector, so each attempt starts from one empty
    // line.
    lines.assign(1, Line{});
    // Size 14 at factor 1 and scale 1.5 gives 21 pixels; tiny sizes stop at 1.
    auto px = [&](size_t run) { return std::max(1, static_cast<int>(std::lround(runs[run].fontSize * factor * key.scale))); };
    auto font = [&](size_t run, std::string_view s) {
      return fonts.ForText(face, s, px(run), runs[run].bold, runs[run].italic);
    };
    auto lineBreak = [&] { lines.emplace_back(); };
    for (const Token& t : tokens) {
      if (t.newline) {
        lineBreak();
        continue;
      }
      Line* line = &lines.back();
      // Spaces never open a line, so a wrapped line starts at its first word.
      if (t.space && line->segments.empty()) continue;
      TTF_Font* f = font(t.run, t.text);
      if (!f) continue;
      std::string piece(t.text);
      int w = Width(f, piece);
      // In a box 100 wide, a line of 80 takes a word of 20 but breaks before one of 30. A word
      // wider than the box still goes on an empty line and overflows, since breaking there would
      // gain nothing.
      if (key.wrap && !t.space && !t.glued && !line->segments.empty() && line->width + w > key.boxW) {
        // Trailing spaces do not count towards the broken line.
        Segment& last = line->segments.back();
        size_t trimmed = last.text.find_last_not_of(' ');
        if (trimmed != std::string::npos && trimmed + 1 < last.text.size()) {
          last.text.resize(trimmed + 1);
          int nw = Width(last.font, last.text);
          line->width -= last.w - nw;
          last.w = nw;
        }
        lineBreak();
        // Adding a line may reallocate the vector, so the old pointer must not be used again.
        line = &lines.back();
      }
      if (!line->segments.empty() && line->segments.back().run == t.run && line->segments.back().font == f) {
        Segment& s = line->segments.back();
        s.text += piece;
        // The joined text is measured afresh because kerning can make it differ from the sum of
        // its parts.
        int nw = Width(f, s.text);
        line->width += nw - s.w;
        s.w = nw;
      } else {
        line->segments.push_back({t.run, f, piece, w});
        line->width += w;
      }
      line->ascent = std::max(line->ascent, TTF_FontAscent(f));
      line->height = std::max(line->height, TTF_FontLineSkip(f));
    }
    // Lines without segments, such as those between two line breaks, take the height of the first
    // run's regular font so they still fill space.
    for (Line& l : lines)
      if (l.height == 0) {
        TTF_Font* f = fonts.Get(face, px(0), false, false);
        l.height = f ? TTF_FontLineSkip(f) : px(0);
        l.ascent = f ? TTF_FontAscent(f) : px(0);
      }
  };
  auto totalHeight = [&](const std::vector<Line>& lines) {
    float h = 0;
    // Spacing applies between lines only: three lines of 20 at spacing 1.5 make 30 + 30 + 20 = 80.
    for (size_t i = 0; i < lines.size(); ++i) h += lines[i].height * (i + 1 < lines.size() ? key.lineSpacing : 1);
    return h;
  };
  auto fits = [&](const std::vector<Line>& lines) {
    if (totalHeight(lines) > key.boxH) return false;
    for (auto& l : lines)
      if (l.width > key.boxW) return false;
    return true;
  };

  std::vector<Line> lines;
  // A positive font size is required because the factor divides by it.
  if (key.bestFit && key.fontSize > 0) {
    // The largest size between the limits that fits the box.
    float size = std::max(key.minFontSize, key.maxFontSize);
    for (;; size -= 1) {
      // The factor scales all runs alike, so runs with sizes of their own keep their proportions.
      layout(size / key.fontSize, lines);
      // The minimum is accepted even if the text still overflows, which also ends the loop.
      if (size <= key.minFontSize || fits(lines)) break;
    }
  } else {
    layout(1, lines);
  }

  int align = key.alignment;
  // Alignment counts along rows of three: 5 gives column 2 and row 1, right and middle.
  int col = align % 3, row = align / 3;
  float blockH = totalHeight(lines);
  // A block taller than its box gets a negative start when centred: 80 in 50 starts at -15 and
  // overflows equally at both ends.
  float y = row == 0 ? 0 : row == 1 ? (key.boxH - blockH) / 2 : key.boxH - blockH;
  for (const Line& l : lines) {
    float x = col == 0 ? 0 : col == 1 ? (key.boxW - l.width) / 2.0f : static_cast<float>(key.boxW - l.width);
    for (const Segment& s : l.segments) {
      // Blank segments only move the pen, saving a texture.
      if (s.text.find_first_not_of(' ') == std::string::npos) {
        x += s.w;
        continue;
      }
      // Rendered white so that any colour can be multiplied in when drawing.
      SDL_Surface* surface = TTF_RenderUTF8_Blended(s.font, s.text.c_str(), SDL_Color{255, 255, 255, 255});
      ++renders;
      if (!surface) continue;
      TextPiece p;
      p.texture = SDL_CreateTextureFromSurface(renderer, surface);
      p.w = surface->w;
      p.h = surface->h;
      SDL_FreeSurface(surface);
      if (!p.texture) continue;
      SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
      p.x = std::round(x);
      // Lines up baselines within a line: a font with ascent 15 on a line with ascent 20 starts 5
      // pixels lower.
      p.y = std::round(y + l.ascent - TTF_FontAscent(s.font));
      const Color& c = runs[s.run].color;
      p.tagged = !(c.r == kUntagged.r && c.g == kUntagged.g && c.b == kUntagged.b);
      p.color = c;
      out.pieces.push_back(p);
      x += s.w;
    }
    // y stays unrounded, so fractional spacing does not build up rounding errors over many lines.
    y += l.height * key.lineSpacing;
  }
}

}  // namespace engine::sdl
