/*
 * Turns a font name and a piece of text into an opened SDL_ttf font. FaceFor reduces the name to a
 * face; ForText tries that face and then the others through Get until Covers accepts one, and Get
 * relies on FileFor to locate the font file. Both lookups remember failures as well as hits, so a
 * font that is absent is searched for and warned about once per key. The library owns the fonts it
 * opens and closes them when destroyed, so callers must not hold one longer.
 */
#include "engine/backend/sdl/font_library.h"

#ifdef __EMSCRIPTEN__
#include <filesystem>
#else
#include <fontconfig/fontconfig.h>
#endif

#include "engine/core/log.h"

namespace engine::sdl {
namespace {

const char* FamilyOf(FontFace face) {
  switch (face) {
    case FontFace::Thai: return "Noto Sans Thai";
    case FontFace::Cjk: return "Noto Sans CJK KR";
    case FontFace::Latin: break;
  }
  return "Noto Sans";
}

}  // namespace

uint32_t NextCodePoint(std::string_view s, size_t& at) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = byte(at);
  // The lead byte gives the number of bytes that follow. E0 B8 81 has two: the mask 0x3F >> 2
  // leaves 0, then 0x38 and 0x01 are shifted in, giving U+0E01.
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  // A stray or cut-off sequence still moves on by one byte, so a decoding loop ends. The caller
  // must pass `at` below the size, as the first byte is read before this test.
  if (extra < 0 || at + extra >= s.size()) {
    ++at;
    return 0xFFFD;
  }
  uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    unsigned char n = byte(at + i);
    // Skipping just the lead byte lets the next call start at the byte that broke the sequence,
    // which may itself begin a character.
    if ((n & 0xC0) != 0x80) {
      ++at;
      return 0xFFFD;
    }
    cp = (cp << 6) | (n & 0x3F);
  }
  at += extra + 1;
  return cp;
}

FontLibrary::FontLibrary() {
  ttfStarted = TTF_Init() == 0;
  if (!ttfStarted) Debug::LogError(std::string("text rendering unavailable: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // Null entries are remembered failures. Fonts have to be closed before TTF_Quit.
  for (auto& [key, font] : open)
    if (font) TTF_CloseFont(font);
  if (ttfStarted) TTF_Quit();
}

FontFace FontLibrary::FaceFor(std::string_view name) {
  auto has = [&](std::string_view part) { return name.find(part) != std::string_view::npos; };
  if (has("TH") || has("Th")) return FontFace::Thai;
  if (has("KR") || has("JP") || has("JA") || has("CN") || has("ZH") || has("TW")) return FontFace::Cjk;
  return FontFace::Latin;
}

const FontLibrary::FontFile* FontLibrary::FileFor(FontFace face, bool bold) {
  int key = static_cast<int>(face) * 2 + (bold ? 1 : 0);
  if (auto it = files.find(key); it != files.end()) return it->second.path.empty() ? nullptr : &it->second;
  // The entry is made before the search, so a failed one leaves an empty path, which later calls
  // answer with null.
  FontFile& file = files[key];
#ifdef __EMSCRIPTEN__
  // The page ships its own fonts, cut down to the characters the game's texts use.
  static const char* const kNames[] = {"latin", "thai", "cjk"};
  for (const char* weight : {bold ? "bold" : "regular", "regular"}) {
    std::string path = std::string("/fonts/") + kNames[static_cast<int>(face)] + "-" + weight + ".ttf";
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
      file.path = path;
      break;
    }
  }
#else
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(FamilyOf(face)));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  // Fontconfig settles for the nearest font when the family is absent, so a match does not promise
  // the glyphs; Covers checks those.
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* path = nullptr;
    int index = 0;
    // The path belongs to `match`, hence the copy before it is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file.path = reinterpret_cast<char*>(path);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) file.index = index;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
#endif
  if (file.path.empty()) {
    Debug::LogWarning(std::string("no font found for ") + FamilyOf(face));
    return nullptr;
  }
  return &file;
}

TTF_Font* FontLibrary::Get(FontFace face, int pixelSize, bool bold, bool italic) {
  if (!ttfStarted || pixelSize <= 0) return nullptr;
  // Size starts at bit 8 and face at bit 2: Thai, 24 px, bold gives 6144 + 4 + 2 = 6150.
  uint64_t key = (static_cast<uint64_t>(pixelSize) << 8) | (static_cast<uint64_t>(face) << 2) | (bold ? 2 : 0) |
                 (italic ? 1 : 0);
  if (auto it = open.find(key); it != open.end()) return it->second;
  TTF_Font* font = nullptr;
  if (const FontFile* file = FileFor(face, bold)) {
    font = TTF_OpenFontIndex(file->path.c_str(), pixelSize, file->index);
    if (!font) Debug::LogWarning("cannot open font " + file->path + ": " + TTF_GetError());
    else if (italic) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
  }
  open[key] = font;
  return font;
}

bool FontLibrary::Covers(TTF_Font* font, std::string_view utf8) {
  for (size_t at = 0; at < utf8.size();) {
    uint32_t cp = NextCodePoint(utf8, at);
    // Spaces and control characters need no glyph, so a line break does not rule a font out.
    if (cp > ' ' && !TTF_GlyphIsProvided32(font, cp)) return false;
  }
  return true;
}

TTF_Font* FontLibrary::ForText(FontFace preferred, std::string_view utf8, int pixelSize, bool bold, bool italic) {
  TTF_Font* first = Get(preferred, pixelSize, bold, italic);
  if (first && Covers(first, utf8)) return first;
  for (FontFace f : {FontFace::Latin, FontFace::Thai, FontFace::Cjk}) {
    if (f == preferred) continue;
    TTF_Font* font = Get(f, pixelSize, bold, italic);
    if (font && Covers(font, utf8)) return font;
  }
  // With no full cover the preferred font draws what it can; the result may still be null.
  return first ? first : Get(FontFace::Latin, pixelSize, bold, italic);
}

}  // namespace engine::sdl
