/*
 * Finds a picture's size by reading a PNG's leading bytes or scanning an SVG's text.
 * SpriteNativeSize picks the reader by file extension and remembers the answer by sprite name.
 * Each reader returns nothing when it finds no usable size.
 */
#include "engine/ui/sprite_size.h"

#include <cstdlib>
#include <fstream>
#include <map>

#include "engine/io/resources.h"

namespace engine {
namespace {

// The value of attribute `name` in the first tag `<svg ...>` of `svg`, or empty.
std::string Attribute(const std::string& svg, const std::string& name) {
  size_t tag = svg.find("<svg");
  if (tag == std::string::npos) return {};
  size_t end = svg.find('>', tag);
  // The character before the name and the '=' after it must both fit, so looking for "width"
  // passes over "stroke-width". Matches beyond the tag's closing '>' are ignored.
  for (size_t at = svg.find(name, tag); at != std::string::npos && at < end; at = svg.find(name, at + 1)) {
    char before = svg[at - 1];
    size_t eq = at + name.size();
    if ((before != ' ' && before != '\n' && before != '\t' && before != '\r') || eq >= svg.size() || svg[eq] != '=')
      continue;
    // When '=' is the last character this reads the string's terminating null, which fails the
    // quote test.
    char quote = svg[eq + 1];
    if (quote != '"' && quote != '\'') return {};
    size_t close = svg.find(quote, eq + 2);
    if (close == std::string::npos) return {};
    return svg.substr(eq + 2, close - eq - 2);
  }
  return {};
}

// A length such as "120", "120px" or "120.5"; percentages and other units are not sizes.
std::optional<float> Length(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  std::string unit(end);
  if (end == s.c_str() || v <= 0 || (!unit.empty() && unit != "px")) return std::nullopt;
  return v;
}

std::optional<Vec2> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24];
  // A PNG has an 8-byte signature, then the first chunk's length and type, which puts the width at
  // byte 16 and the height at byte 20. A shorter file fails the read.
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
  if (h[0] != 0x89 || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return std::nullopt;
  // PNG numbers are big-endian: bytes 0, 0, 1, 0 make 256.
  auto be = [&](int i) { return (uint32_t(h[i]) << 24) | (uint32_t(h[i + 1]) << 16) | (uint32_t(h[i + 2]) << 8) | h[i + 3]; };
  return Vec2(static_cast<float>(be(16)), static_cast<float>(be(20)));
}

}  // namespace

std::optional<Vec2> SvgSize(const std::string& svg) {
  auto w = Length(Attribute(svg, "width")), h = Length(Attribute(svg, "height"));
  // One usable length is not enough; without both, the size comes from the viewBox.
  if (w && h) return Vec2(*w, *h);
  std::string box = Attribute(svg, "viewBox");
  float v[4];
  const char* p = box.c_str();
  // Reads four numbers, the last two being width and height: "0 0 48 24" gives 48 by 24. A missing
  // viewBox fails on the first number.
  for (float& x : v) {
    char* end = nullptr;
    x = std::strtof(p, &end);
    if (end == p) return std::nullopt;
    p = end;
    while (*p == ' ' || *p == ',') ++p;
  }
  if (v[2] <= 0 || v[3] <= 0) return std::nullopt;
  return Vec2(v[2], v[3]);
}

std::optional<Vec2> SpriteNativeSize(const Resources& resources, const std::string& sprite) {
  if (sprite.empty()) return std::nullopt;
  // Pictures do not change while the game runs; remember what was read.
  struct Sizes {
    std::map<std::string, std::optional<Vec2>> byName;
  };
  auto& cache = resources.Memo<Sizes>().byName;
  const std::string& key = sprite;
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::optional<Vec2> size;
  if (auto file = resources.Find(sprite)) {
    if (file->extension() == ".png") {
      size = PngSize(file->string());
    } else if (file->extension() == ".svg") {
      std::ifstream in(*file);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      size = SvgSize(text);
    }
  }
  // Failures are stored as well, so a missing picture is looked up only once.
  cache[key] = size;
  return size;
}

}  // namespace engine
