// Laid-out texts for one SDL renderer: a Text's string, font, size, box and
// alignment are broken into lines of styled pieces (rich-text runs, wrapped at
// the box width, each piece in a font that has its characters) and every
// piece is rendered once, in white, to a texture that is tinted when drawn,
// so colour changes and fades cost nothing. Layouts are kept by their inputs
// with a least-recently-used cap; a steady frame only looks them up.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/font_library.h"
#include "engine/core/math.h"

namespace engine {
class Text;
}

namespace engine::sdl {

// One rendered piece of a laid-out text.
struct TextPiece {
  SDL_Texture* texture = nullptr;
  float x = 0, y = 0;  // offset from the box's top-left corner, pixels
  int w = 0, h = 0;
  bool tagged = false;  // has its own colour from a rich-text tag
  Color color{};        // the tag's colour (alpha is multiplied by the draw alpha)
};

struct TextLayout {
  std::vector<TextPiece> pieces;
  uint64_t lastUsed = 0;
};

// What a layout depends on.
struct TextLayoutKey {
  std::string_view text;
  std::string_view font;
  float fontSize = 0;       // reference units
  float scale = 1;          // pixels per reference unit
  int boxW = 0, boxH = 0;   // pixels
  int alignment = 0;
  bool rich = true, wrap = true, bestFit = false;
  float lineSpacing = 1, minFontSize = 0, maxFontSize = 0;

  // The key of `t` drawn in a box of `box` pixels at `scale` pixels per unit; `wrap` overrides the text's.
  static TextLayoutKey Of(const Text& t, Vec2 box, float scale, bool wrap);
  bool operator==(const TextLayoutKey&) const = default;
};

class TextLayoutCache {
 public:
  TextLayoutCache(SDL_Renderer* renderer, FontLibrary& fonts);
  ~TextLayoutCache();
  TextLayoutCache(const TextLayoutCache&) = delete;
  TextLayoutCache& operator=(const TextLayoutCache&) = delete;

  // The layout for `key`, made on first need.
  const TextLayout& Get(const TextLayoutKey& key);
  void BeginFrame() { ++frame; }
  // How many text pieces were rendered since the cache was made.
  uint64_t Renders() const { return renders; }
  size_t Size() const { return layouts.size(); }

 private:
  // Owns the strings the map's key views (heap-held, so the views stay valid when slots move).
  struct StoredKey {
    std::string text, font;
  };
  struct Hash {
    size_t operator()(const TextLayoutKey& k) const;
  };
  struct Slot {
    std::unique_ptr<StoredKey> stored;
    TextLayout layout;
  };
  void Build(const TextLayoutKey& key, TextLayout& out);
  void Evict();

  SDL_Renderer* renderer;
  FontLibrary& fonts;
  std::unordered_map<TextLayoutKey, Slot, Hash> layouts;
  uint64_t frame = 0;
  uint64_t renders = 0;
};

}  // namespace engine::sdl
