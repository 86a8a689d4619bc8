// Fonts for the SDL backend: the game's font names ("ENFont", "THFOnt",
// "KRFont"...) map to installed font families found with fontconfig, and each
// (family, pixel size, style) is opened once with SDL2_ttf. A word whose
// characters the chosen font lacks falls back along Latin, Thai and CJK faces.
#pragma once
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::sdl {

enum class FontFace { Latin, Thai, Cjk };

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face a Text's font name stands for (empty and unknown names: Latin).
  static FontFace FaceFor(std::string_view fontName);
  // The opened font of `face` at `pixelSize` px, bold when asked; null when no font file was found.
  TTF_Font* Get(FontFace face, int pixelSize, bool bold, bool italic);
  // The first font of `preferred`, Latin, Thai, CJK that has every character of `utf8`.
  TTF_Font* ForText(FontFace preferred, std::string_view utf8, int pixelSize, bool bold, bool italic);

 private:
  struct FontFile {
    std::string path;
    int index = 0;
  };
  // The file fontconfig matches for `face` (regular or bold); cached.
  const FontFile* FileFor(FontFace face, bool bold);
  static bool Covers(TTF_Font* font, std::string_view utf8);

  std::unordered_map<int, FontFile> files;       // key: face * 2 + bold
  std::unordered_map<uint64_t, TTF_Font*> open;  // key: face, size, bold, italic
  bool ttfStarted = false;
};

// Decodes the next UTF-8 code point of `s` from `at` (advancing it); U+FFFD for bad bytes.
uint32_t NextCodePoint(std::string_view s, size_t& at);

}  // namespace engine::sdl
