/*
 * Draws the engine's scene with SDL's 2D calls: sorted world sprites, world texts, a brightness
 * veil, then the UI. Sprites are placed on screen before anything is cleared, because the bottom
 * one may make the clear needless. Apart from the mount around the play area, drawing ends in
 * ClearAll, FillRect, Copy, CopyTurned or Geometry, which also write the draw log when one is set;
 * a new kind of call needs the same treatment. Viewport, clip, blend mode and texture tints are
 * state that SDL keeps between calls, so each step sets what it depends on.
 */
#include "engine/backend/sdl/sdl_renderer.h"

#include <SDL_image.h>
#ifndef __EMSCRIPTEN__
#include <SDL_opengl.h>
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::sdl {
namespace {

constexpr float kPi = 3.14159265358979f;
// Reference units of a canvas-less (world) text per world unit, as a world canvas has by default.
constexpr float kWorldTextUnitsPerUnit = 0.01f;
constexpr size_t kMaxCircles = 96;
// Sprites turned less than this are drawn upright.
constexpr float kUprightDegrees = 1.0f;

// Clamps first, then rounds to the nearest step: 0.5 gives 127.5 and so 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Tints stay on a texture, and one texture may serve several sprites, so this runs before each
// tinted copy. Blending is turned off only if both the picture and the tint are fully opaque.
void Tint(SDL_Texture* t, Color c, bool opaque) {
  SDL_Color s = ToSdl(c);
  SDL_SetTextureColorMod(t, s.r, s.g, s.b);
  SDL_SetTextureAlphaMod(t, s.a);
  SDL_SetTextureBlendMode(t, opaque && s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// Rounds the edges and not the width, so neighbours that share an edge leave neither gap nor
// overlap. From 0.4 with width 1.2 the edges become 0 and 2, and a neighbour starting at 1.6 also
// starts at 2.
SDL_Rect Snap(Rect r) {
  int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

// Tests the box around the four corners, so a turned shape may be kept although it misses the
// screen, but a visible one is not dropped.
bool Outside(const Vec2 c[4], Vec2 screen) {
  float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  // Touching an edge from outside covers no pixel.
  return x1 <= 0 || y1 <= 0 || x0 >= screen.x || y0 >= screen.y;
}

// (dx, dy) turned counter-clockwise on screen by `degrees` (screen y grows downwards).
Vec2 TurnOnScreen(Vec2 d, float degrees) {
  // Turning (1, 0) by 90 degrees gives (0, -1), which points up on screen.
  float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
  return {d.x * c + d.y * s, -d.x * s + d.y * c};
}

// Top left, top right, bottom right, bottom left. The corner arrays passed to DrawQuad follow this
// order.
constexpr Vec2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

}  // namespace

// Overwrites values already in the environment. It has to run before SDL starts its video and
// audio parts, which read them then.
void UseHeadlessDrivers() {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}

SdlRenderer::Target::~Target() {
  // The software renderer draws into the surface, so it goes first. A window's renderer has no
  // surface here.
  SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
}

SdlRenderer::SdlRenderer(SDL_Renderer* r, SDL_Surface* s, bool p)
    : target{r, s}, renderer(r), surface(s), present(p), pictures(r), texts(r, fonts) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  // This body runs before the members are destroyed, so the renderer held by `target` still
  // exists.
  for (auto& [r, t] : circles) SDL_DestroyTexture(t);
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    Debug::LogError(std::string("offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    Debug::LogError(std::string("software renderer: ") + SDL_GetError());
    SDL_FreeSurface(s);
    return nullptr;
  }
  // From here the surface and renderer belong to the object, whose Target frees both.
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, s, false));
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
  // Matching ignores case and looks anywhere in the text. An empty name matches nothing, so a
  // renderer that is not OpenGL counts as hardware here.
  std::string name(glRenderer);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "gdi generic",
                               "basic render driver"})
    if (name.find(cpu) != std::string::npos) return true;
  return false;
}

#ifndef __EMSCRIPTEN__
namespace {

// The OpenGL implementation behind an OpenGL renderer (its GL_RENDERER text); empty for any other.
std::string GlRendererName(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  // The prefix test accepts both "opengl" and "opengles2". Without a current context glGetString
  // has nothing to report on.
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::string_view(info.name).rfind("opengl", 0) != 0 ||
      !SDL_GL_GetCurrentContext())
    return "";
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = getString ? getString(GL_RENDERER) : nullptr;
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace
#endif

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window) {
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
#ifndef __EMSCRIPTEN__
  // An OpenGL that rasterises on the processor (a machine without a graphics card, a
  // virtual display) spends many times what SDL's own 2D drawing does on the same
  // frame, so the window draws in software there, straight into its framebuffer.
  // That takes a video driver that shows a window's pixels itself (X11, Windows); a
  // renderer chosen on purpose (SDL_RENDER_DRIVER) is left alone.
  const char* video = SDL_GetCurrentVideoDriver();
  const bool ownFramebuffer = video && (std::string_view(video) == "x11" || std::string_view(video) == "windows");
  if (r && ownFramebuffer && !SDL_getenv("SDL_RENDER_DRIVER")) {
    const std::string gl = GlRendererName(r);
    if (IsSoftwareRasteriser(gl)) {
      // A window takes one renderer at a time, so the old one must go before another can be made.
      SDL_DestroyRenderer(r);
      // Set before the software renderer is created; otherwise SDL may show the window's pixels
      // through the very OpenGL being avoided.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
      if (r) {
        Debug::Log("drawing in software: this OpenGL (" + gl + ") runs on the processor, where SDL's own drawing is faster");
      } else {
        Debug::LogWarning(std::string("no software renderer, staying on ") + gl + ": " + SDL_GetError());
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      }
    }
  }
#endif
  if (!r) {
    Debug::LogWarning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) {
    Debug::LogError(std::string("no renderer: ") + SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr, true));
}

RenderStats SdlRenderer::Stats() const {
  // The values are matched by position, so this order must follow the fields of RenderStats. The
  // item counts are those of the latest frame drawn.
  return {frames,        pictures.Rasterisations(), pictures.DiskLoads(),   texts.Renders(),
          pictures.TextureCount(), texts.Size(),     worldItems.size(), uiItems.size()};
}

Vec2 SdlRenderer::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::Render(Engine& engine) {
  Draw(engine);
  // Offscreen there is nothing to show, but SDL batches its calls, so they are flushed into the
  // surface.
  if (present)
    SDL_RenderPresent(renderer);
  else
    SDL_RenderFlush(renderer);
}

bool SdlRenderer::Preload(Engine& engine, const std::string& picture) {
  // Preloading may come before the first Draw, and a lookup without resources would mark the
  // picture as missing for good. Only the file and its size are loaded; no texture is made yet.
  pictures.SetResources(&engine.resources);
  return pictures.NativeSize(picture).has_value();
}

bool SdlRenderer::Capture(const std::filesystem::path& file) {
  if (!lastEngine) return false;
  if (surface) {
    // Calls still waiting in SDL's batch would be absent from the saved picture.
    SDL_RenderFlush(renderer);
    return IMG_SavePNG(surface, file.c_str()) == 0;
  }
  // A window's shown frame cannot be read back after presenting: draw it again, unshown.
  Draw(*lastEngine);
  Vec2 size = OutputSize();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                     SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return false;
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, file.c_str()) == 0;
  SDL_FreeSurface(shot);
  return ok;
}

void SdlRenderer::Draw(Engine& engine) {
  // Kept as a plain pointer for Capture, so the engine must still be alive whenever that is
  // called.
  lastEngine = &engine;
  ++frames;
  pictures.SetResources(&engine.resources);
  pictures.BeginFrame();
  texts.BeginFrame();
  // Both settings may be left over from the last frame, and the mount has to reach the whole
  // output.
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_RenderSetClipRect(renderer, nullptr);
  if (playArea.w > 0 && playArea.h > 0) {
    DrawFrame();
    const SDL_Rect view = Snap(playArea);
    // From here on drawing coordinates count from the play area's corner.
    SDL_RenderSetViewport(renderer, &view);
  }
  const Camera* camera = engine.mainCamera;
  bool world = camera && camera->isActiveAndEnabled();
  worldItems.clear();
  worldTexts.clear();
  // Comes before the clear, because CoversScreen looks at the sorted items.
  if (world) CollectWorld(engine, *camera);
  // An opaque picture over the whole screen at the bottom hides the clear, so it is skipped.
  if (!CoversScreen(engine)) {
    // Without an active camera a fixed colour is used. Alpha is forced to 255, so the cleared area
    // is solid.
    SDL_Color bg = ToSdl(world ? camera->backgroundColor : Color::Hex(0x5A3E2B));
    ClearAll({bg.r, bg.g, bg.b, 255});
  }
  if (world) {
    for (const WorldItem& item : worldItems) DrawSprite(*item.sprite, item.at);
    for (const Text* t : worldTexts) DrawWorldText(*t, *camera);
    // Brightness 0.75 gives a veil of alpha 64; values below 0 count as 0 and give full black.
    if (camera->brightness < 1) {
      // The brightness filter: a black veil over the world, under the UI.
      FillRect(nullptr, {0, 0, 0, Byte(1 - std::max(0.0f, camera->brightness))}, SDL_BLENDMODE_BLEND);
    }
  }
  DrawUi(engine);
}

// Around the play area: a warm wooden frame on a soft hedge green, so the sides
// read as the picture's mount and not as more garden.
void SdlRenderer::DrawFrame() {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0x6F, 0x9E, 0x58, 255);
  SDL_RenderClear(renderer);
  const Vec2 out = OutputSize();
  // Soft vertical stripes, like a hedge seen from afar.
  SDL_SetRenderDrawColor(renderer, 0x67, 0x94, 0x51, 255);
  // An output 1080 pixels high gets stripes 27 wide, and further down a 12 pixel frame of which
  // the inner 6 are lighter. The minimums keep both visible in small windows.
  const int stripe = std::max(8, static_cast<int>(out.y / 40));
  for (int x = 0; x < static_cast<int>(out.x); x += 2 * stripe) {
    SDL_Rect r{x, 0, stripe, static_cast<int>(out.y)};
    SDL_RenderFillRect(renderer, &r);
  }
  const int wood = std::max(4, static_cast<int>(out.y / 90));
  const SDL_Rect play = Snap(playArea);
  SDL_SetRenderDrawColor(renderer, 0x8A, 0x5A, 0x33, 255);
  // The wood is also painted across the play area itself, which relies on the scene being drawn
  // over it afterwards.
  SDL_Rect outer{play.x - wood, 0, play.w + 2 * wood, static_cast<int>(out.y)};
  SDL_RenderFillRect(renderer, &outer);
  SDL_SetRenderDrawColor(renderer, 0xC9, 0x8A, 0x55, 255);
  SDL_Rect inner{play.x - wood / 2, 0, play.w + wood, static_cast<int>(out.y)};
  SDL_RenderFillRect(renderer, &inner);
}

void SdlRenderer::CollectWorld(Engine& engine, const Camera& camera) {
  // Numbers the kept sprites in scene order. std::sort does not preserve the order of equal keys,
  // so this settles ties and keeps overlapping sprites from swapping between frames.
  uint32_t sequence = 0;
  for (const auto& object : engine.scene.Objects()) {
    if (object->IsDestroyed() || !object->activeInHierarchy()) continue;
    for (const auto& c : object->Components()) {
      const Component* p = c.get();
      if (!p->isActiveAndEnabled()) continue;
      if (auto* s = dynamic_cast<const SpriteRenderer*>(p)) {
        Placement at;
        // Place comes last, so its matrix work is spent only on sprites that have a picture and
        // some alpha.
        if (!s->sprite.empty() && s->color.a > 0 && Place(*s, camera, at))
          worldItems.push_back({s, s->SortKey(), sequence++, at});
      } else if (auto* t = dynamic_cast<const Text*>(p)) {
        // Text under a canvas is left to the UI pass. The texts taken here are drawn after all the
        // sprites, whatever the sprites' sort keys.
        if (!t->text.empty() && !t->canvas()) worldTexts.push_back(t);
      }
    }
  }
  std::sort(worldItems.begin(), worldItems.end(), [](const WorldItem& a, const WorldItem& b) {
    return a.key != b.key ? a.key < b.key : a.sequence < b.sequence;
  });
}

// Answers yes only when the lowest sprite is upright, untinted in alpha, fully opaque and reaches
// all four edges. A wrong yes would leave old pixels showing, so any doubt means clearing.
bool SdlRenderer::CoversScreen(Engine& engine) {
  if (worldItems.empty()) return false;
  const WorldItem& bottom = worldItems.front();
  if (!bottom.at.upright || bottom.sprite->color.a < 1) return false;
  // Asks for the same variant as DrawSprite does later. The request counts towards the cache's
  // settling, so this sprite may get its exact size sooner.
  const Picture* picture = pictures.Get(bottom.sprite->sprite, bottom.at.pw, bottom.at.ph, bottom.at.flips);
  if (!picture || !picture->opaque) return false;
  SDL_FRect r = UprightRect(bottom.at, *picture);
  Vec2 screen = engine.screenSize;
  return r.x <= 0 && r.y <= 0 && r.x + r.w >= screen.x && r.y + r.h >= screen.y;
}

// Shared by CoversScreen and DrawSprite, so the rectangle that was tested is the one drawn. A 100
// pixel texture asked for at 101 is drawn 100 wide around the same centre, and the corner is
// rounded to whole pixels.
SDL_FRect SdlRenderer::UprightRect(const Placement& at, const Picture& picture) {
  // A texture within a pixel of the drawn size is drawn at its own size: the unscaled blit.
  float w = std::abs(picture.w - at.pw) <= 1 ? static_cast<float>(picture.w) : static_cast<float>(at.pw);
  float h = std::abs(picture.h - at.ph) <= 1 ? static_cast<float>(picture.h) : static_cast<float>(at.ph);
  return {std::round(at.centre.x - w * 0.5f), std::round(at.centre.y - h * 0.5f), w, h};
}

// Works out where a sprite lands on screen by carrying its four corners through scale, pivot,
// rotation and camera, then reads centre, mirroring and angle back from the result. Negative
// scales and flipX therefore need no separate cases. Returns false for sprites that are too small
// or off screen, in which case `out` is only partly filled.
bool SdlRenderer::Place(const SpriteRenderer& sprite, const Camera& camera, Placement& out) const {
  const Transform& t = sprite.transform();
  Vec2 position = t.Position();
  Vec2 scale = t.LossyScale();
  float rotation = t.Rotation();
  float upp = camera.UnitsPerPixel();
  // The signs are kept, since a negative scale has to mirror the corners; only the pixel size
  // below drops them.
  float w = sprite.size.x * scale.x, h = sprite.size.y * scale.y;
  out.pw = static_cast<int>(std::lround(std::abs(w) / upp));
  out.ph = static_cast<int>(std::lround(std::abs(h) / upp));
  // A side under half a pixel rounds to 0, and no texture can be made for that.
  if (out.pw < 1 || out.ph < 1) return false;
  float a = rotation * kPi / 180, cs = std::cos(a), sn = std::sin(a);
  float mirror = sprite.flipX ? -1.0f : 1.0f;
  Vec2 corners[4];
  for (int i = 0; i < 4; ++i) {
    // Texture corner (u, v) in the sprite's own space: v runs down the picture, y up the world.
    Vec2 local{(kUv[i].x - sprite.pivot.x) * w * mirror, ((1 - kUv[i].y) - sprite.pivot.y) * h};
    Vec2 world{position.x + local.x * cs - local.y * sn, position.y + local.x * sn + local.y * cs};
    corners[i] = camera.WorldToScreen(world);
  }
  if (Outside(corners, sprite.engine().screenSize)) return false;
  // The middle of a diagonal is the centre wherever the pivot lies, and SDL's rotated copy turns
  // about the centre.
  out.centre = (corners[0] + corners[2]) * 0.5f;
  // The picture's top edge and left edge on screen; a negative turn between them is a mirror.
  Vec2 across = corners[1] - corners[0], down = corners[3] - corners[0];
  // An upright sprite has across (10, 0) and down (0, 5), so the product is 50. With flipX across
  // is (-10, 0), the product is -50 and the sprite counts as mirrored.
  out.mirrored = across.x * down.y - across.y * down.x < 0;
  // The clockwise screen angle of the picture's top edge (read from the edge the mirror leaves in place).
  Vec2 edge = out.mirrored ? Vec2{-across.x, -across.y} : across;
  out.angle = std::atan2(edge.y, edge.x) * 180 / kPi;
  // Keeps the exact angle for the log, because `angle` is set to 0 below for upright sprites.
  out.turn = out.angle;
  // A tilt too small to see is drawn upright, which takes the plain blit.
  out.upright = std::abs(out.angle) < kUprightDegrees || std::abs(std::abs(out.angle) - 180) < kUprightDegrees;
  out.flips = 0;
  if (out.upright) {
    // Half a turn upright is both mirrors.
    bool turned = std::abs(out.angle) > 90;
    // A vertical mirror shows how this works: across (10, 0) and down (0, -5) count as mirrored,
    // the reversed edge reads 180 degrees, and so only kFlipY remains. A plain half turn is not
    // mirrored and gets both flips.
    out.flips = ((out.mirrored != turned) ? kFlipX : 0) | (turned ? kFlipY : 0);
    out.angle = 0;
  }
  return true;
}

void SdlRenderer::DrawSprite(const SpriteRenderer& sprite, const Placement& at) {
  if (!at.upright) {
    // A turned sprite: SDL's rotated copy is far cheaper than a textured quad on the software path.
    const Picture* picture = pictures.Get(sprite.sprite, at.pw, at.ph, kFlipNone);
    if (!picture) return;
    SDL_FRect dst{at.centre.x - at.pw * 0.5f, at.centre.y - at.ph * 0.5f, static_cast<float>(at.pw),
                  static_cast<float>(at.ph)};
    Tint(picture->texture, sprite.color, false);
    // The texture is the unflipped variant, so the mirror is handed to SDL, which flips the
    // picture and then turns it clockwise.
    CopyTurned(picture->texture, dst, at.angle, at.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    return;
  }
  const Picture* picture = pictures.Get(sprite.sprite, at.pw, at.ph, at.flips);
  if (!picture) return;
  SDL_FRect dst = UprightRect(at, *picture);
  Tint(picture->texture, sprite.color, picture->opaque);
  Copy(picture->texture, nullptr, dst);
  // Copy has just appended this sprite's call, so the last entry is the one to complete.
  if (log) {
    // What a plain program would draw: the asked-for size at the exact turn.
    DrawCall& c = log->calls.back();
    c.sprite = true;
    c.turn = at.turn;
    c.flip = (at.flips & kFlipX) ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    c.asked = {at.centre.x - at.pw * 0.5f, at.centre.y - at.ph * 0.5f, static_cast<float>(at.pw),
               static_cast<float>(at.ph)};
  }
}

void SdlRenderer::DrawWorldText(const Text& text, const Camera& camera) {
  const Transform& t = text.transform();
  // Pixels per reference unit: at 0.01 world units per pixel and scale 1 this is 1, and zoomed in
  // to 0.005 it is 2.
  float scale = kWorldTextUnitsPerUnit / camera.UnitsPerPixel() * std::abs(t.LossyScale().y);
  // Stands in for the box of a text without a rect transform, in reference units.
  Vec2 size{100, 100};
  if (auto* rt = text.rectTransform()) size = rt->Size();
  Vec2 centre = camera.WorldToScreen(t.Position());
  Vec2 box = size * scale;
  Rect rect{centre.x - box.x / 2, centre.y - box.y / 2, box.x, box.y};
  Vec2 screen = text.engine().screenSize;
  if (rect.x > screen.x || rect.y > screen.y || rect.x + rect.w < -screen.x || rect.y + rect.h < 0) return;
  DrawTextBlock(text, rect, scale, text.DrawColor(), false);
}

void SdlRenderer::DrawUi(Engine& engine) {
  UiSystem::CollectGraphics(engine, uiItems);
  bool clipping = false;
  SDL_Rect clip{};
  for (const UiDrawItem& item : uiItems) {
    if (item.color.a <= 0 || item.rect.w <= 0 || item.rect.h <= 0) continue;
    // Clips are compared after snapping, so two that round to the same pixels cause no change of
    // state.
    SDL_Rect want = item.clipped ? Snap(item.clip) : SDL_Rect{};
    // The item order decides what overlaps what, so items are not regrouped by clip; the clip is
    // changed only when the next item needs another.
    if (item.clipped != clipping || (item.clipped && !SDL_RectEquals(&want, &clip))) {
      SDL_RenderSetClipRect(renderer, item.clipped ? &want : nullptr);
      clipping = item.clipped;
      clip = want;
    }
    // Whatever is not an Image is cast to Text, so a further graphic kind needs its own branch
    // here.
    if (item.graphic->Kind() == GraphicKind::Image)
      DrawImage(item, *static_cast<const Image*>(item.graphic));
    else {
      const auto& text = *static_cast<const Text*>(item.graphic);
      DrawTextBlock(text, item.rect, item.scale.y, item.color, text.wrap);
    }
  }
  // The clip would otherwise stay in force for whatever is drawn next.
  if (clipping) SDL_RenderSetClipRect(renderer, nullptr);
}

// Chooses the cheapest way to draw the item: plain fills for an image without a picture, a
// triangle fan for radial fills, a textured quad for turned ones and a straight copy for the rest.
// `r` is the full picture area and `filled` the part of it to show; texture coordinates are
// measured against `r`.
void SdlRenderer::DrawImage(const UiDrawItem& item, const Image& image) {
  Rect r = item.rect;
  bool radial = image.type == ImageType::Filled && image.fillMethod == FillMethod::Radial360;
  // The remainder makes full turns count as unturned, so 360 degrees still takes the plain path.
  bool turned = std::abs(std::fmod(item.rotation, 360.0f)) > 0.01f;
  auto turnedCorners = [&](Rect box, Vec2 out[4]) {
    Vec2 pts[4] = {{box.x, box.y}, {box.x + box.w, box.y}, {box.x + box.w, box.y + box.h}, {box.x, box.y + box.h}};
    for (int i = 0; i < 4; ++i) out[i] = item.pivot + TurnOnScreen(pts[i] - item.pivot, item.rotation);
  };
  if (image.sprite.empty()) {
    if (radial) {
      FillRadial(item, image, nullptr, r);
    } else if (turned) {
      Vec2 corners[4];
      turnedCorners(image.FilledRect(r), corners);
      DrawQuad(nullptr, corners, kUv, item.color);
    } else {
      FillRounded(image.FilledRect(r), image.cornerRadius * item.scale.x, item.color);
    }
    return;
  }
  // Shrinks `r` before the size is rounded, so the texture is requested at the fitted size and not
  // at that of the box.
  if (image.preserveAspect)
    if (auto native = pictures.NativeSize(image.sprite)) r = FitInside(r, *native);
  int pw = static_cast<int>(std::lround(r.w)), ph = static_cast<int>(std::lround(r.h));
  const Picture* picture = pictures.Get(image.sprite, pw, ph, kFlipNone);
  if (!picture) return;
  if (radial) {
    FillRadial(item, image, picture, r);
    return;
  }
  Rect filled = image.FilledRect(r);
  if (turned) {
    Vec2 corners[4], uv[4];
    turnedCorners(filled, corners);
    for (int i = 0; i < 4; ++i) {
      Vec2 p{i == 1 || i == 2 ? filled.x + filled.w : filled.x, i >= 2 ? filled.y + filled.h : filled.y};
      // Measured against the whole picture, so a partial fill cuts it off instead of squeezing it
      // in: the left half of `r` runs from u = 0 to 0.5.
      uv[i] = {(p.x - r.x) / r.w, (p.y - r.y) / r.h};
    }
    DrawQuad(picture, corners, uv, item.color);
    return;
  }
  // Scales the shown part to texture pixels, as the texture may differ in size from `r`. Half of a
  // 200 wide area with a 100 wide texture takes 50 columns.
  SDL_Rect src{static_cast<int>(std::lround((filled.x - r.x) / r.w * picture->w)),
               static_cast<int>(std::lround((filled.y - r.y) / r.h * picture->h)),
               static_cast<int>(std::lround(filled.w / r.w * picture->w)),
               static_cast<int>(std::lround(filled.h / r.h * picture->h))};
  // A sliver that rounds to no texture pixels is left out.
  if (src.w <= 0 || src.h <= 0) return;
  SDL_FRect dst{std::round(filled.x), std::round(filled.y), std::round(filled.w), std::round(filled.h)};
  // The shortcut needs the whole picture on show; a partial fill would otherwise be drawn at full
  // size.
  if (std::abs(pw - picture->w) <= 1 && std::abs(ph - picture->h) <= 1 && filled.w == r.w && filled.h == r.h) {
    // Within a pixel of its own size a texture is drawn unscaled, kept centred.
    dst.x = std::round(filled.x + (filled.w - picture->w) * 0.5f);
    dst.y = std::round(filled.y + (filled.h - picture->h) * 0.5f);
    dst.w = static_cast<float>(picture->w);
    dst.h = static_cast<float>(picture->h);
  }
  Tint(picture->texture, item.color, picture->opaque);
  Copy(picture->texture, &src, dst);
}

void SdlRenderer::DrawTextBlock(const Text& text, Rect box, float scale, Color color, bool wrap) {
  if (text.text.empty() || scale <= 0) return;
  const TextLayout& layout = texts.Get(TextLayoutKey::Of(text, {box.w, box.h}, scale, wrap));
  // The corner is rounded once for the block, so all pieces shift together and keep their spacing.
  float x0 = std::round(box.x), y0 = std::round(box.y);
  for (const TextPiece& p : layout.pieces) {
    // A tagged piece keeps its own colour but still fades with the block: alpha 0.5 within a block
    // at 0.5 gives 0.25.
    Color c = p.tagged ? Color{p.color.r, p.color.g, p.color.b, p.color.a * color.a} : color;
    Tint(p.texture, c, false);
    SDL_FRect dst{x0 + p.x, y0 + p.y, static_cast<float>(p.w), static_cast<float>(p.h)};
    Copy(p.texture, nullptr, dst);
  }
}

void SdlRenderer::DrawQuad(const Picture* picture, const Vec2 corners[4], const Vec2 uv[4], Color color) {
  SDL_Color c = ToSdl(color);
  vertices.clear();
  for (int i = 0; i < 4; ++i)
    vertices.push_back({{corners[i].x, corners[i].y}, c, {uv[i].x, uv[i].y}});
  // Two triangles that share the diagonal from corner 0 to corner 2.
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  SDL_Texture* texture = picture ? picture->texture : nullptr;
  if (texture) {
    // The colour travels in the vertices. An earlier Tint may have left its mods on this shared
    // texture, and Record would copy them into the log, so they are put back to neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  Geometry(texture, vertices.data(), 4, kQuad, 6);
}

void SdlRenderer::ClearAll(SDL_Color color) {
  SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
  if (playArea.w > 0 && playArea.h > 0) {
    // The fill must replace what is there, like a real clear, and not blend with it.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer, nullptr);  // a clear would wipe the frame around the play area too
  } else {
    SDL_RenderClear(renderer);
  }
  if (log) log->calls.push_back({.kind = DrawCall::Clear, .color = color});
}

// A null rect fills the whole viewport. The blend mode is put back afterwards to the one the
// constructor set.
void SdlRenderer::FillRect(const SDL_Rect* rect, SDL_Color color, SDL_BlendMode mode) {
  SDL_SetRenderDrawBlendMode(renderer, mode);
  SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
  SDL_RenderFillRect(renderer, rect);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (!log) return;
  // For a null rect `dst` keeps its zero width, which marks a fill of the whole target in the log.
  DrawCall c{.kind = DrawCall::Fill, .color = color, .blend = mode};
  if (rect)
    c.dst = {static_cast<float>(rect->x), static_cast<float>(rect->y), static_cast<float>(rect->w),
             static_cast<float>(rect->h)};
  log->calls.push_back(c);
}

// Reads the tint and blend mode back from the texture, so it has to run before they change again.
// Untextured calls keep the values they came with. Callers check that `log` is set.
void SdlRenderer::Record(DrawCall call) {
  if (call.texture) {
    SDL_GetTextureColorMod(call.texture, &call.color.r, &call.color.g, &call.color.b);
    SDL_GetTextureAlphaMod(call.texture, &call.color.a);
    SDL_GetTextureBlendMode(call.texture, &call.blend);
  }
  log->calls.push_back(call);
}

void SdlRenderer::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst) {
  SDL_RenderCopyF(renderer, texture, src, &dst);
  if (log) Record({.kind = DrawCall::Copy, .texture = texture, .hasSrc = src != nullptr, .src = src ? *src : SDL_Rect{},
                   .dst = dst});
}

void SdlRenderer::CopyTurned(SDL_Texture* texture, const SDL_FRect& dst, double angle, SDL_RendererFlip flip) {
  // The null centre makes SDL turn about the middle of `dst`, matching the centre that Place
  // computed.
  SDL_RenderCopyExF(renderer, texture, nullptr, &dst, angle, nullptr, flip);
  if (log)
    Record({.kind = DrawCall::CopyEx, .texture = texture, .dst = dst, .angle = angle, .flip = flip, .sprite = true,
            .turn = angle, .asked = dst});
}

void SdlRenderer::Geometry(SDL_Texture* texture, const SDL_Vertex* v, int count, const int* index, int indexCount) {
  SDL_RenderGeometry(renderer, texture, v, count, index, indexCount);
  if (!log) return;
  DrawCall c{.kind = DrawCall::Geometry, .texture = texture};
  // The caller's buffers are reused for the next shape, so the log takes copies. Indices stay
  // relative to firstVertex: a second quad starts at vertex 4 and index 6, yet its indices still
  // run from 0 to 3.
  c.firstVertex = static_cast<int>(log->vertices.size());
  c.vertexCount = count;
  c.firstIndex = static_cast<int>(log->indices.size());
  c.indexCount = indexCount;
  log->vertices.insert(log->vertices.end(), v, v + count);
  log->indices.insert(log->indices.end(), index, index + indexCount);
  Record(c);
}

SDL_Texture* SdlRenderer::Circle(int radius) {
  if (auto it = circles.find(radius); it != circles.end()) return it->second;
  // A radius that changes from frame to frame would pile up textures, so a full cache is emptied
  // at once and refills on demand.
  if (circles.size() >= kMaxCircles) {
    for (auto& [r, t] : circles) SDL_DestroyTexture(t);
    circles.clear();
  }
  int side = radius * 2;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < side; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < side; ++x) {
      float dx = x + 0.5f - radius, dy = y + 0.5f - radius;
      // Softens the rim by how far the pixel's centre lies from it. For radius 10, distance 9.5 is
      // fully covered, 10 is half covered and 10.5 is empty.
      float cover = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
      // White throughout, with the shape only in alpha, so a colour mod gives exactly the wanted
      // colour and one disc serves them all.
      row[x] = (static_cast<uint32_t>(Byte(cover)) << 24) | 0xFFFFFF;
    }
  }
  SDL_UnlockSurface(s);
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
  SDL_FreeSurface(s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  circles[radius] = t;
  return t;
}

void SdlRenderer::FillRounded(Rect rect, float radius, Color color) {
  SDL_Rect r = Snap(rect);
  if (r.w <= 0 || r.h <= 0) return;
  SDL_Color c = ToSdl(color);
  SDL_BlendMode mode = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  // Corners may not meet beyond the middle: a 40 x 20 box with radius 15 gets 10.
  int rad = std::min({static_cast<int>(std::lround(radius)), r.w / 2, r.h / 2});
  SDL_Texture* disc = rad >= 1 ? Circle(rad) : nullptr;
  // Without a disc, for a tiny radius or a failed texture, the box is drawn with square corners.
  if (!disc) {
    FillRect(&r, c, mode);
    return;
  }
  // The pieces do not overlap, so a translucent colour is not blended twice. A 100 x 60 box with
  // radius 10 has bands of 80 x 10, 100 x 40 and 80 x 10, plus four 10 x 10 corners.
  SDL_Rect bands[3] = {{r.x + rad, r.y, r.w - 2 * rad, rad},
                       {r.x, r.y + rad, r.w, r.h - 2 * rad},
                       {r.x + rad, r.y + r.h - rad, r.w - 2 * rad, rad}};
  for (const SDL_Rect& b : bands)
    if (b.w > 0 && b.h > 0) FillRect(&b, c, mode);
  SDL_SetTextureColorMod(disc, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(disc, c.a);
  // The disc's quarters, in the same order as the corners in `dst`.
  const SDL_Rect src[4] = {{0, 0, rad, rad}, {rad, 0, rad, rad}, {0, rad, rad, rad}, {rad, rad, rad, rad}};
  const SDL_Rect dst[4] = {{r.x, r.y, rad, rad},
                           {r.x + r.w - rad, r.y, rad, rad},
                           {r.x, r.y + r.h - rad, rad, rad},
                           {r.x + r.w - rad, r.y + r.h - rad, rad, rad}};
  for (int i = 0; i < 4; ++i) {
    SDL_FRect d{static_cast<float>(dst[i].x), static_cast<float>(dst[i].y), static_cast<float>(dst[i].w),
                static_cast<float>(dst[i].h)};
    Copy(disc, &src[i], d);
  }
}

// Builds a fan of triangles from the centre to points on the rectangle's border, covering the
// filled part of the turn. It needs a rectangle with some width and height, since texture
// coordinates divide by both.
void SdlRenderer::FillRadial(const UiDrawItem& item, const Image& image, const Picture* picture, Rect r) {
  float fill = image.FillFraction();
  if (fill <= 0) return;
  // Start angles (y up): bottom, right, top, left; clockwise turns the angle down.
  static constexpr float kStart[4] = {-90, 0, 90, 180};
  float start = kStart[std::clamp(image.fillOrigin, 0, 3)] * kPi / 180;
  float sweep = (image.fillClockwise ? -1.0f : 1.0f) * 2 * kPi * fill;
  // One step for every 5 degrees of a turn: a quarter fill gives 18 steps over 90 degrees.
  int steps = std::max(2, static_cast<int>(std::ceil(72 * fill)));
  Vec2 centre = r.Center();
  SDL_Color c = ToSdl(item.color);
  auto vertex = [&](Vec2 p) {
    return SDL_Vertex{{p.x, p.y}, c, {(p.x - r.x) / r.w, (p.y - r.y) / r.h}};
  };
  vertices.clear();
  indices.clear();
  vertices.push_back(vertex(centre));
  for (int i = 0; i <= steps; ++i) {
    float a = start + sweep * i / steps;
    // The angles have y up and the screen has y down, hence the minus sign.
    Vec2 d{std::cos(a), -std::sin(a)};
    // The ray leaves the box at the nearer of its two crossings. At 45 degrees in a 100 x 60 box
    // these are about 70.7 and 42.4, so 42.4 is used. A component near 0 never crosses that side,
    // and the large value avoids dividing by it.
    float t = std::min(std::abs(d.x) > 1e-6f ? r.w / 2 / std::abs(d.x) : 1e9f,
                       std::abs(d.y) > 1e-6f ? r.h / 2 / std::abs(d.y) : 1e9f);
    vertices.push_back(vertex(centre + d * t));
    if (i > 0) {
      indices.push_back(0);
      // Vertex 0 is the centre, so border point i is vertex i + 1, and the triangle joins it to
      // the point before.
      indices.push_back(i);
      indices.push_back(i + 1);
    }
  }
  SDL_Texture* texture = picture ? picture->texture : nullptr;
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  Geometry(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
           static_cast<int>(indices.size()));
}

}  // namespace engine::sdl
