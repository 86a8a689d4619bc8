// The own size of a shipped picture, read from its file header (SVG width and
// height or viewBox, PNG image header) without decoding it, so the UI model can
// size images before any renderer exists.
#pragma once
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Resources;

// The picture's size in pixels, or nothing when it is missing or unreadable.
std::optional<Vec2> SpriteNativeSize(const Resources& resources, const std::string& sprite);
// The size declared by SVG text `svg` (width/height, else the viewBox), or nothing.
std::optional<Vec2> SvgSize(const std::string& svg);

}  // namespace engine
