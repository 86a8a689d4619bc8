// Textures of the shipped pictures for one SDL renderer. SVG art is rasterised
// at the pixel size it is drawn, so it stays crisp at any window size. A size
// that changes every frame (zoom and punch tweens) reuses a texture of the
// same 16-pixel bucket, scaled; once a size has been asked for a few times in
// a row it gets its own exact rasterisation. A steady frame therefore only
// looks textures up: no file reads, no rasterising. With a disk folder set,
// rasterised pixels are kept there (keyed by the file's content hash and the
// size), so a later start loads them instead of rasterising again.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Resources;
}

namespace engine::sdl {

// Mirroring baked into a texture variant.
enum Flip : int { kFlipNone = 0, kFlipX = 1, kFlipY = 2 };

struct Picture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;     // texture pixels
  bool opaque = false;  // every pixel fully opaque (drawn without blending)
};

class PictureCache {
 public:
  explicit PictureCache(SDL_Renderer* renderer);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // Where names resolve; set before the first Get.
  void SetResources(const Resources* resources) { res = resources; }
  // Where rasterised pictures are kept between runs; empty (the default) keeps none.
  void SetDiskFolder(std::filesystem::path folder) { disk = std::move(folder); }
  // The texture of `sprite` to draw at `w` x `h` pixels with `flips`; null when the picture is missing.
  const Picture* Get(const std::string& sprite, int w, int h, int flips);
  // The picture's own size in pixels (SVG width and height), or nothing when missing.
  std::optional<Vec2> NativeSize(const std::string& sprite);
  // Marks the start of a frame (for least-recently-used eviction).
  void BeginFrame() { ++frame; }
  // How many rasterisations (and image decodes) ran since the cache was made.
  uint64_t Rasterisations() const { return rasterisations; }
  // How many pictures were loaded from the disk folder instead.
  uint64_t DiskLoads() const { return diskLoads; }
  // How many textures are alive.
  size_t TextureCount() const;

 private:
  struct Variant {
    Picture picture;
    int w = 0, h = 0;  // the size asked for (SVG keeps its proportions, so the texture may differ)
    int flips = 0;
    uint64_t lastUsed = 0;
  };
  struct Entry {
    bool missing = false;
    bool vector = false;   // SVG (rasterised per size) or a bitmap (decoded once, scaled)
    std::string bytes;     // the file, kept so re-rasterising reads no disk
    uint64_t hash = 0;     // of the bytes, naming its rasterisations on disk
    Vec2 native{};
    std::vector<Variant> variants;
    int pendingW = 0, pendingH = 0, pendingFlips = -1, pendingCount = 0;
  };
  Entry* Load(const std::string& sprite);
  const Picture* Rasterise(Entry& e, int w, int h, int flips);
  std::filesystem::path DiskFile(const Entry& e, int w, int h) const;
  SDL_Surface* LoadFromDisk(const Entry& e, int w, int h, bool& opaque);
  void SaveToDisk(const Entry& e, int w, int h, SDL_Surface* s, bool opaque);

  SDL_Renderer* renderer;
  const Resources* res = nullptr;
  std::unordered_map<std::string, Entry> entries;
  uint64_t frame = 0;
  uint64_t rasterisations = 0;
  uint64_t diskLoads = 0;
  std::filesystem::path disk;
};

}  // namespace engine::sdl
