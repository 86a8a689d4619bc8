// Where the game keeps what it can make again (rasterised pictures):
// $XDG_CACHE_HOME/purrlox, or ~/.cache/purrlox when that is unset or not an
// absolute path; empty when neither can be told.
#pragma once
#include <filesystem>

namespace purrlox {

std::filesystem::path CacheFolder();

}  // namespace purrlox
