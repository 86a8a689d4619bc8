/*
 * Finds a picture by name, turns it into an SDL texture of the wanted size and keeps the result.
 * Get asks Load for the file's bytes, then picks an exact variant, a near one to be scaled, or a
 * new one from Rasterise, which for SVG art tries the disk folder before drawing afresh. The frame
 * counter moved by BeginFrame stamps variants as they are used and decides which one is evicted. A
 * returned Picture may be moved or destroyed by a later Get of the same sprite, so use it at once.
 */
#include "engine/backend/sdl/picture_cache.h"

#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/resources.h"
#include "engine/ui/sprite_size.h"

namespace engine::sdl {
namespace {

// A size asked for this many times in a row gets its own exact texture.
constexpr int kSettleRequests = 3;
// Textures kept per picture (different sizes and mirrorings).
constexpr size_t kVariantsPerPicture = 6;
constexpr int kMaxSide = 4096;

// Rounds up to whole steps of 16: 100 and 112 both give 7, while 113 gives 8.
int Bucket(int px) { return (px + 15) / 16; }

// FNV-1a over the file: names its rasterisations on disk.
uint64_t Hash(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

// A kept rasterisation: this header, then w x h ARGB pixels, row by row.
struct DiskHeader {
  char magic[4] = {'P', 'X', 'R', '1'};
  uint32_t w = 0, h = 0, opaque = 0;
};

// Expects 4-byte pixels. Rows are swapped from the outside in, so the middle row of an odd height
// stays put.
void Mirror(SDL_Surface* s, int flips) {
  SDL_LockSurface(s);
  auto* px = static_cast<uint8_t*>(s->pixels);
  if (flips & kFlipX)
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(px + y * s->pitch);
      std::reverse(row, row + s->w);
    }
  if (flips & kFlipY)
    for (int y = 0; y < s->h / 2; ++y)
      std::swap_ranges(px + y * s->pitch, px + y * s->pitch + s->w * 4, px + (s->h - 1 - y) * s->pitch);
  SDL_UnlockSurface(s);
}

bool FullyOpaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  SDL_LockSurface(s);
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & s->format->Amask) != s->format->Amask) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(s);
  return opaque;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* r) : renderer(r) {}

PictureCache::~PictureCache() {
  // The cache has to go before its renderer, because destroying a renderer frees its textures too.
  for (auto& [name, e] : entries)
    for (auto& v : e.variants) SDL_DestroyTexture(v.picture.texture);
}

size_t PictureCache::TextureCount() const {
  size_t n = 0;
  for (auto& [name, e] : entries) n += e.variants.size();
  return n;
}

PictureCache::Entry* PictureCache::Load(const std::string& sprite) {
  if (auto it = entries.find(sprite); it != entries.end()) return it->second.missing ? nullptr : &it->second;
  // A failure stays marked as missing and is not retried, so a name asked for before the resources
  // are set never resolves later. Entry pointers stay valid as the map grows.
  Entry& e = entries[sprite];
  auto path = res ? res->Find(sprite) : std::nullopt;
  auto bytes = path ? ReadFile(*path) : Result<std::string>(Error{"not found"});
  if (!path || !bytes) {
    e.missing = true;
    Debug::LogWarning("picture not found: " + sprite);
    return nullptr;
  }
  e.bytes = std::move(bytes.value());
  e.vector = path->extension() == ".svg";
  if (e.vector) {
    e.hash = Hash(e.bytes);
    auto size = SvgSize(e.bytes);
    e.native = size.value_or(Vec2{256, 256});
  } else {
    // This decode only learns the size; Rasterise decodes the kept bytes again when a texture is
    // needed.
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(e.bytes.data(), static_cast<int>(e.bytes.size())), 1);
    if (!s) {
      e.missing = true;
      Debug::LogWarning("picture unreadable: " + sprite);
      return nullptr;
    }
    e.native = {static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_FreeSurface(s);
  }
  return &e;
}

std::optional<Vec2> PictureCache::NativeSize(const std::string& sprite) {
  Entry* e = Load(sprite);
  if (!e) return std::nullopt;
  return e->native;
}

std::filesystem::path PictureCache::DiskFile(const Entry& e, int w, int h) const {
  char name[64];
  // The name carries the size asked for, while the header carries the size of the surface, which
  // can differ when the SVG keeps its proportions.
  std::snprintf(name, sizeof name, "%016llx-%dx%d.argb", static_cast<unsigned long long>(e.hash), w, h);
  return disk / name;
}

SDL_Surface* PictureCache::LoadFromDisk(const Entry& e, int w, int h, bool& opaque) {
  std::ifstream in(DiskFile(e, w, h), std::ios::binary);
  if (!in) return nullptr;
  DiskHeader head, want;
  // The sides are bounded before they decide how much memory is allocated.
  if (!in.read(reinterpret_cast<char*>(&head), sizeof head) || std::memcmp(head.magic, want.magic, 4) != 0 ||
      head.w < 1 || head.h < 1 || head.w > kMaxSide || head.h > kMaxSide)
    return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(head.w), static_cast<int>(head.h), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  bool ok = true;
  // Rows are read one by one because the surface's pitch may be wider than w * 4.
  for (int y = 0; y < s->h && ok; ++y)
    ok = static_cast<bool>(in.read(static_cast<char*>(s->pixels) + y * s->pitch, s->w * 4));
  // A short or overlong file is not trusted: the picture is rasterised afresh.
  if (!ok || in.peek() != std::ifstream::traits_type::eof()) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  opaque = head.opaque != 0;
  return s;
}

void PictureCache::SaveToDisk(const Entry& e, int w, int h, SDL_Surface* s, bool opaque) {
  std::error_code ec;
  std::filesystem::create_directories(disk, ec);
  std::filesystem::path file = DiskFile(e, w, h);
  // Written aside and renamed into place, so a reader never sees half a file.
  std::filesystem::path part = file;
  // The process id keeps two running copies from writing to the same part file.
  part += ".part" + std::to_string(getpid());
  {
    // The enclosing block closes the stream before the rename.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    DiskHeader head;
    head.w = static_cast<uint32_t>(s->w);
    head.h = static_cast<uint32_t>(s->h);
    head.opaque = opaque ? 1 : 0;
    out.write(reinterpret_cast<const char*>(&head), sizeof head);
    for (int y = 0; y < s->h; ++y) out.write(static_cast<const char*>(s->pixels) + y * s->pitch, s->w * 4);
    if (!out) ec = std::make_error_code(std::errc::io_error);
  }
  if (!ec) std::filesystem::rename(part, file, ec);
  if (ec) {
    std::filesystem::remove(part, ec);
    Debug::LogWarning("picture cache folder not writable, pictures are not kept: " + disk.string());
    // An empty folder turns disk use off, so one failure does not bring a warning for each later
    // picture.
    disk.clear();
  }
}

const Picture* PictureCache::Rasterise(Entry& e, int w, int h, int flips) {
  // Bitmaps are not kept on disk; their own file is already pixels.
  bool kept = e.vector && !disk.empty();
  bool opaque = false;
  SDL_Surface* s = kept ? LoadFromDisk(e, w, h, opaque) : nullptr;
  if (s) {
    ++diskLoads;
  } else {
    SDL_RWops* rw = SDL_RWFromConstMem(e.bytes.data(), static_cast<int>(e.bytes.size()));
    SDL_Surface* raw = e.vector ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    ++rasterisations;
    if (!raw) return nullptr;
    // Mirror, FullyOpaque and the disk format all work on 32-bit ARGB pixels.
    s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return nullptr;
    opaque = FullyOpaque(s);
    if (kept) SaveToDisk(e, w, h, s, opaque);
  }
  // Mirroring follows the save, so one disk file serves all the flips of a size.
  if (flips) Mirror(s, flips);
  Variant v;
  v.w = w;
  v.h = h;
  v.flips = flips;
  v.lastUsed = frame;
  v.picture.opaque = opaque;
  v.picture.w = s->w;
  v.picture.h = s->h;
  v.picture.texture = SDL_CreateTextureFromSurface(renderer, s);
  SDL_FreeSurface(s);
  if (!v.picture.texture) return nullptr;
  SDL_SetTextureBlendMode(v.picture.texture, SDL_BLENDMODE_BLEND);
  // Room is made only once the new texture exists, so a failure costs no usable variant.
  if (e.variants.size() >= kVariantsPerPicture) {
    auto oldest = std::min_element(e.variants.begin(), e.variants.end(),
                                   [](const Variant& a, const Variant& b) { return a.lastUsed < b.lastUsed; });
    SDL_DestroyTexture(oldest->picture.texture);
    e.variants.erase(oldest);
  }
  e.variants.push_back(v);
  return &e.variants.back().picture;
}

const Picture* PictureCache::Get(const std::string& sprite, int w, int h, int flips) {
  Entry* e = Load(sprite);
  if (!e || w <= 0 || h <= 0) return nullptr;
  w = std::min(w, kMaxSide);
  h = std::min(h, kMaxSide);
  if (!e->vector) {
    // Bitmaps are decoded once at their own size and scaled when drawn.
    w = static_cast<int>(e->native.x);
    h = static_cast<int>(e->native.y);
  }
  Variant* near = nullptr;
  for (auto& v : e->variants) {
    // Flips are baked into the pixels, so a variant mirrored otherwise cannot stand in.
    if (v.flips != flips) continue;
    if (v.w == w && v.h == h) {
      v.lastUsed = frame;
      return &v.picture;
    }
    if (Bucket(v.w) == Bucket(w) && Bucket(v.h) == Bucket(h)) near = &v;
  }
  if (near) {
    // With a 104-wide variant at hand, asking for 100 three times in a row returns the near one
    // twice and rasterises on the third call. The count is kept per picture, so two uncached sizes
    // asked for in turn keep resetting it.
    if (e->pendingW == w && e->pendingH == h && e->pendingFlips == flips) {
      ++e->pendingCount;
    } else {
      e->pendingW = w;
      e->pendingH = h;
      e->pendingFlips = flips;
      e->pendingCount = 1;
    }
    if (e->pendingCount < kSettleRequests) {
      near->lastUsed = frame;
      return &near->picture;
    }
  }
  e->pendingCount = 0;
  e->pendingFlips = -1;
  const Picture* p = Rasterise(*e, w, h, flips);
  // Rasterise fails before it evicts anything, so `near` still points at a live variant here.
  return p ? p : (near ? &near->picture : nullptr);
}

}  // namespace engine::sdl
