// The SDL2 drawing backend: draws the engine's world (sprite renderers through
// the main camera, in sorting layer, order and creation order; canvas-less
// texts as world labels; the camera's brightness as a dim over the world) and
// then the UI draw list, into a window's renderer or an offscreen software
// surface. Pictures and texts come from caches, so a steady frame only looks
// textures up and issues draw calls.
#pragma once
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/draw_log.h"
#include "engine/backend/sdl/font_library.h"
#include "engine/backend/sdl/picture_cache.h"
#include "engine/backend/sdl/text_layout_cache.h"
#include "engine/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {
class Camera;
class SpriteRenderer;
class Text;
class Image;
}  // namespace engine

namespace engine::sdl {

// Points SDL at its dummy video and audio drivers, so a headless run never opens a device.
void UseHeadlessDrivers();

// True when an OpenGL's GL_RENDERER text names one that rasterises on the processor.
bool IsSoftwareRasteriser(std::string_view glRenderer);

struct RenderStats {
  uint64_t frames = 0;
  uint64_t rasterisations = 0;  // pictures rasterised or decoded
  uint64_t diskLoads = 0;       // rasterised pictures loaded from the disk folder instead
  uint64_t textRenders = 0;     // text pieces rendered
  size_t textures = 0;          // picture textures alive
  size_t layouts = 0;           // text layouts alive
  size_t sprites = 0;           // world sprites drawn in the last frame
  size_t uiItems = 0;           // UI graphics drawn in the last frame
};

class SdlRenderer : public RenderBackend {
 public:
  // Draws into an offscreen RGBA surface of `width` x `height` with SDL's software renderer; null on failure.
  static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height);
  // Draws into `window`: accelerated with vsync where the graphics card draws, else in
  // software; null on failure.
  static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Draws one frame of `engine` (and shows it, for a window).
  void Render(Engine& engine) override;
  // Writes the last drawn frame as PNG; false before the first frame or when writing fails.
  bool Capture(const std::filesystem::path& file) override;
  // Reads the picture's file so its first drawing only rasterises.
  bool Preload(Engine& engine, const std::string& picture) override;

  RenderStats Stats() const;
  // Keeps rasterised pictures in `folder` between runs (empty: none).
  void SetPictureFolder(std::filesystem::path folder) { pictures.SetDiskFolder(std::move(folder)); }
  // Logs the draw calls of the frames drawn while set (null stops); the log is not reset here.
  void SetDrawLog(DrawLog* drawLog) { log = drawLog; }
  SDL_Renderer* Handle() const { return renderer; }
  // The pixel size drawn into.
  Vec2 OutputSize() const;
  // Draws the game into `area` of the output (pixels) and a frame around it; an empty
  // area (the default) is the whole output. The engine's screen size is the area's.
  void SetPlayArea(Rect area) { playArea = area; }

 private:
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, bool present);
  void Draw(Engine& engine);
  // Where a sprite lands on screen: its pixel size, centre, clockwise angle and mirroring.
  struct Placement {
    int pw = 0, ph = 0;
    Vec2 centre{};
    float angle = 0;
    float turn = 0;  // the exact angle, before a small tilt is dropped
    bool mirrored = false;
    bool upright = true;
    int flips = 0;  // the baked mirrors of an upright sprite
  };
  // False when the sprite is too small or off screen.
  bool Place(const SpriteRenderer& sprite, const Camera& camera, Placement& out) const;
  void CollectWorld(Engine& engine, const Camera& camera);
  bool CoversScreen(Engine& engine);
  static SDL_FRect UprightRect(const Placement& at, const Picture& picture);
  void DrawSprite(const SpriteRenderer& sprite, const Placement& at);
  void DrawWorldText(const Text& text, const Camera& camera);
  void DrawUi(Engine& engine);
  void DrawImage(const UiDrawItem& item, const Image& image);
  void DrawTextBlock(const Text& text, Rect box, float scale, Color color, bool wrap);
  void DrawQuad(const Picture* picture, const Vec2 corners[4], const Vec2 uv[4], Color color);
  // Every SDL draw call goes through these, so a frame can be logged.
  void ClearAll(SDL_Color color);
  void FillRect(const SDL_Rect* rect, SDL_Color color, SDL_BlendMode mode);
  void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst);
  void CopyTurned(SDL_Texture* texture, const SDL_FRect& dst, double angle, SDL_RendererFlip flip);
  void Geometry(SDL_Texture* texture, const SDL_Vertex* v, int count, const int* index, int indexCount);
  void Record(DrawCall call);
  void FillRounded(Rect rect, float radius, Color color);
  void FillRadial(const UiDrawItem& item, const Image& image, const Picture* picture, Rect rect);
  SDL_Texture* Circle(int radius);

  // Declared first so it goes last: the caches free their textures before the renderer.
  struct Target {
    SDL_Renderer* renderer;
    SDL_Surface* surface;
    ~Target();
  } target;
  SDL_Renderer* renderer;
  SDL_Surface* surface;  // the offscreen target, or null for a window
  bool present;
  FontLibrary fonts;
  PictureCache pictures;
  TextLayoutCache texts;
  std::unordered_map<int, SDL_Texture*> circles;  // anti-aliased discs by radius, for rounded corners
  Engine* lastEngine = nullptr;
  DrawLog* log = nullptr;
  uint64_t frames = 0;
  Rect playArea{};
  void DrawFrame();

  // Reused every frame so drawing allocates nothing once warm.
  struct WorldItem {
    const SpriteRenderer* sprite;
    long long key;
    uint32_t sequence;
    Placement at;
  };
  std::vector<WorldItem> worldItems;
  std::vector<const Text*> worldTexts;
  std::vector<UiDrawItem> uiItems;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

}  // namespace engine::sdl
