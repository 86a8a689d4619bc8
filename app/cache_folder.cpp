#include "app/cache_folder.h"

#include <cstdlib>

namespace purrlox {

std::filesystem::path CacheFolder() {
  // A relative value is ignored, as the base-directory convention asks.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "purrlox";
  if (const char* home = std::getenv("HOME"); home && *home && std::filesystem::path(home).is_absolute())
    return std::filesystem::path(home) / ".cache" / "purrlox";
  return {};
}

}  // namespace purrlox
