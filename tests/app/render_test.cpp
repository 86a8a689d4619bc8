// The SDL renderer offscreen: screenshots of the real game through the driver,
// texture reuse across frames, and the world's draw rules on a tiny fixture
// (sorting order over creation order, flipping, the camera's dim, turns, the
// cull at the screen edge, the clear an opaque background makes needless), and
// which OpenGLs a window leaves for software drawing.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "app/driver.h"
#include "app/game.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "../engine/test_engine.h"

using namespace purrlox;

namespace {

Options RenderOptions(const std::filesystem::path& dir, int w, int h) {
  Options o;
  o.headless = true;
  o.render = true;
  o.dataDir = (dir / "data").string();
  o.contentDir = PURRLOX_CONTENT_DIR;
  o.now = "2026-03-10T12:00:00";
  o.width = w;
  o.height = h;
  return o;
}

const char* const kGardenScript =
    "set-pref Tutorial_2 1\n"
    "frames 3\n"
    "spawn 0 1\nspawn 1 6\nspawn 2 12\nspawn 4 20 egg\n"
    "wait 1.5\n";

struct Pixels {
  int w = 0, h = 0;
  std::vector<uint32_t> argb;
  uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y) * w + x]; }
};

Pixels ReadPng(const std::filesystem::path& file) {
  Pixels p;
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  p.w = s->w;
  p.h = s->h;
  p.argb.resize(static_cast<size_t>(p.w) * p.h);
  for (int y = 0; y < p.h; ++y)
    std::memcpy(&p.argb[static_cast<size_t>(y) * p.w], static_cast<uint8_t*>(s->pixels) + y * s->pitch, p.w * 4);
  SDL_FreeSurface(s);
  return p;
}

int Channel(uint32_t c, int shift) { return (c >> shift) & 0xFF; }

}  // namespace

TEST(Render, ScreenshotsOfTheGardenShowAPictureAtEverySize) {
  struct Case {
    int w, h;
  } cases[] = {{540, 960}, {1080, 1920}};
  for (auto [w, h] : cases) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    auto dir = testing_support::FreshDir("render");
    auto shot = dir / "garden.png";
    std::istringstream script(std::string(kGardenScript) + "screenshot " + shot.string() + "\n");
    std::ostringstream out, err;
    ASSERT_EQ(RunHeadless(RenderOptions(dir, w, h), script, out, err), 0) << err.str();
    Pixels p = ReadPng(shot);
    ASSERT_EQ(p.w, w);
    ASSERT_EQ(p.h, h);
    // Not one flat colour: the luminance varies and many colours appear (art, not a clear).
    double sum = 0, sq = 0;
    std::set<uint32_t> colours;
    for (uint32_t c : p.argb) {
      double l = 0.3 * Channel(c, 16) + 0.59 * Channel(c, 8) + 0.11 * Channel(c, 0);
      sum += l;
      sq += l * l;
      if (colours.size() < 500) colours.insert(c & 0xFFFFFF);
    }
    double n = static_cast<double>(p.argb.size());
    EXPECT_GT(std::sqrt(sq / n - (sum / n) * (sum / n)), 3.0);
    EXPECT_GE(colours.size(), 500u);
    std::filesystem::remove_all(dir);
  }
}

TEST(Render, ASteadyFrameRasterisesAndRendersNothingNew) {
  auto dir = testing_support::FreshDir("render");
  Game game(RenderOptions(dir, 540, 960));
  std::ostringstream out, err;
  ScriptDriver driver(game, out, err);
  std::istringstream script(std::string(kGardenScript) + "screenshot " + (dir / "a.png").string() + "\nframes 2\n");
  ASSERT_EQ(driver.Run(script), 0) << err.str();
  auto* renderer = dynamic_cast<engine::sdl::SdlRenderer*>(game.engine().renderer);
  ASSERT_NE(renderer, nullptr);
  engine::sdl::RenderStats before = renderer->Stats();
  EXPECT_GT(before.rasterisations + before.diskLoads, 0u);
  ASSERT_TRUE(driver.RunLine("frames 5", 1));
  engine::sdl::RenderStats after = renderer->Stats();
  EXPECT_EQ(after.frames, before.frames + 5);
  EXPECT_EQ(after.rasterisations, before.rasterisations);
  EXPECT_EQ(after.diskLoads, before.diskLoads);
  EXPECT_EQ(after.textRenders, before.textRenders);
  EXPECT_EQ(after.textures, before.textures);
  std::filesystem::remove_all(dir);
}

TEST(Render, ScreenshotWithoutRenderFailsWithStatusThree) {
  auto dir = testing_support::FreshDir("render");
  Options o = RenderOptions(dir, 540, 960);
  o.render = false;
  std::istringstream script("frames 1\nscreenshot " + (dir / "x.png").string() + "\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunHeadless(o, script, out, err), 3);
  EXPECT_NE(err.str().find("--render"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("line 2"), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
  std::filesystem::remove_all(dir);
}

// Two overlapping squares on a white background, seen by a camera 10 units high.
struct WorldFixture {
  std::filesystem::path dir = testing_support::FreshDir("render-world");
  std::unique_ptr<engine::Engine> e;
  std::unique_ptr<engine::sdl::SdlRenderer> renderer;
  engine::Camera* camera = nullptr;

  WorldFixture() {
    std::filesystem::create_directories(dir / "content" / "art");
    auto svg = [&](const char* name, const char* fill) {
      std::ofstream(dir / "content" / "art" / (std::string(name) + ".svg"))
          << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
          << "<rect width=\"32\" height=\"64\" fill=\"" << fill << "\"/><rect x=\"32\" width=\"32\" height=\"64\" "
          << "fill=\"#00FF00\"/></svg>";
    };
    svg("red", "#FF0000");
    svg("blue", "#0000FF");
    engine::EngineOptions o = testing_support::Options(dir / "data");
    o.contentRoot = dir / "content";
    o.screenSize = {100, 100};
    e = std::make_unique<engine::Engine>(o);
    camera = e->scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = engine::Color::Hex(0xFFFFFF);
    renderer = engine::sdl::SdlRenderer::CreateOffscreen(100, 100);
  }
  engine::SpriteRenderer* Square(const char* sprite, int order, engine::Vec2 at) {
    auto* o = e->scene.CreateObject(sprite);
    o->transform.localPosition = at;
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = std::string("art/") + sprite;
    r->size = {4, 4};
    r->sortingOrder = order;
    return r;
  }
  Pixels Shot() {
    renderer->Render(*e);
    EXPECT_TRUE(renderer->Capture(dir / "w.png"));
    return ReadPng(dir / "w.png");
  }
  ~WorldFixture() {
    renderer.reset();
    e.reset();
    std::filesystem::remove_all(dir);
  }
};

TEST(Render, WorldSpritesDrawBySortingOrderThenCreationWithFlipAndDim) {
  WorldFixture f;
  auto* red = f.Square("red", 2, {0, 0});
  auto* blue = f.Square("blue", 1, {1, 0});  // created later, ordered below
  Pixels p = f.Shot();
  // Screen x 50 is world x 0: red's right (green) half lies over blue's left half.
  EXPECT_EQ(p.At(55, 50) & 0xFFFFFF, 0x00FF00u) << "red's green half on top";
  EXPECT_EQ(p.At(35, 50) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(p.At(5, 5) & 0xFFFFFF, 0xFFFFFFu) << "background";

  blue->sortingOrder = 2;  // same order: the later one (blue) draws on top
  red->flipX = true;       // red's green half now on its left
  p = f.Shot();
  EXPECT_EQ(p.At(55, 50) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(p.At(35, 50) & 0xFFFFFF, 0x00FF00u);

  f.camera->brightness = 0.5f;
  p = f.Shot();
  EXPECT_NEAR(Channel(p.At(5, 5), 16), 128, 2) << "the world is dimmed by half";
}

namespace {
using engine::sdl::DrawCall;

// One frame of the fixture with its draw calls logged.
engine::sdl::DrawLog Logged(WorldFixture& f) {
  engine::sdl::DrawLog log;
  f.renderer->SetDrawLog(&log);
  f.renderer->Render(*f.e);
  f.renderer->SetDrawLog(nullptr);
  return log;
}

int CountOf(const engine::sdl::DrawLog& log, DrawCall::Kind kind) {
  int n = 0;
  for (const DrawCall& c : log.calls) n += c.kind == kind;
  return n;
}
}  // namespace

TEST(Render, TurnedSpritesUseTheRotatedCopyAndTinyTiltsDrawUpright) {
  struct Case {
    float degrees;
    bool flipX;
    bool turned;         // drawn with the rotated copy
    double angle;        // its clockwise screen angle
    uint32_t top, bottom;  // colours above and below the centre
  };
  const Case cases[] = {
      {0.5f, false, false, 0, 0xFF0000, 0xFF0000},   // left half red, as upright
      {-0.8f, false, false, 0, 0xFF0000, 0xFF0000},
      {90, false, true, -90, 0x00FF00, 0xFF0000},    // counter-clockwise: the left (red) half goes down
      {90, true, true, -90, 0xFF0000, 0x00FF00},     // mirrored first: red on the right, then up
      {180, false, false, 0, 0x00FF00, 0x00FF00},    // half a turn is both mirrors, upright
  };
  for (const Case& c : cases) {
    WorldFixture f;
    auto* s = f.Square("red", 0, {0, 0});
    s->transform().localRotation = c.degrees;
    s->flipX = c.flipX;
    auto log = Logged(f);
    SCOPED_TRACE(testing::Message() << c.degrees << " degrees, flip " << c.flipX);
    ASSERT_EQ(CountOf(log, DrawCall::Copy) + CountOf(log, DrawCall::CopyEx), 1);
    EXPECT_EQ(CountOf(log, DrawCall::Geometry), 0) << "no textured quads for sprites";
    EXPECT_EQ(CountOf(log, DrawCall::CopyEx), c.turned ? 1 : 0);
    if (c.turned) {
      const DrawCall& call = log.calls.back();
      EXPECT_NEAR(call.angle, c.angle, 0.01);
      EXPECT_EQ(call.flip, c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    Pixels p = f.Shot();
    int x = c.turned ? 50 : 40;  // upright: look left of the centre
    EXPECT_EQ(p.At(x, 38) & 0xFFFFFF, c.top);
    EXPECT_EQ(p.At(x, 62) & 0xFFFFFF, c.bottom);
  }
}

TEST(Render, SpritesTouchingTheScreenFromOutsideAreNotDrawn) {
  WorldFixture f;
  // The camera shows x -5..5: a 4-unit square at x -7 ends exactly at the left edge.
  f.Square("red", 0, {-7, 0});
  f.Square("blue", 0, {7, 0});
  f.Square("blue", 0, {0, 7});
  auto log = Logged(f);
  EXPECT_EQ(CountOf(log, DrawCall::Copy) + CountOf(log, DrawCall::CopyEx), 0);
  EXPECT_EQ(f.renderer->Stats().sprites, 0u);
  f.Square("red", 0, {-6.9f, 0});  // one pixel in
  log = Logged(f);
  EXPECT_EQ(CountOf(log, DrawCall::Copy), 1);
}

TEST(Render, AnOpaqueBackgroundOverTheWholeScreenSkipsTheClear) {
  struct Case {
    float size;
    float alpha;
    bool cleared;
  };
  const Case cases[] = {{12, 1, false}, {4, 1, true}, {12, 0.5f, true}};
  for (const Case& c : cases) {
    WorldFixture f;
    auto* s = f.Square("red", -5, {0, 0});
    s->size = {c.size, c.size};
    s->color.a = c.alpha;
    f.Square("blue", 0, {0, 0});
    auto log = Logged(f);
    SCOPED_TRACE(testing::Message() << "size " << c.size << " alpha " << c.alpha);
    EXPECT_EQ(CountOf(log, DrawCall::Clear), c.cleared ? 1 : 0);
    Pixels p = f.Shot();
    EXPECT_EQ(p.At(45, 50) & 0xFFFFFF, 0x0000FFu) << "the frame still shows what is on top";
  }
}

TEST(Render, RasterisedPicturesAreKeptOnDiskForTheNextStart) {
  WorldFixture f;
  auto folder = f.dir / "cache";
  f.Square("red", 0, {0, 0});
  f.Square("blue", 1, {2, 0});
  f.renderer->SetPictureFolder(folder);
  Pixels first = f.Shot();
  EXPECT_EQ(f.renderer->Stats().rasterisations, 2u);
  EXPECT_EQ(f.renderer->Stats().diskLoads, 0u);

  // A new renderer (a second start) loads both instead of rasterising.
  auto second = [&] {
    f.renderer = engine::sdl::SdlRenderer::CreateOffscreen(100, 100);
    f.renderer->SetPictureFolder(folder);
    return f.Shot();
  };
  Pixels again = second();
  EXPECT_EQ(f.renderer->Stats().rasterisations, 0u);
  EXPECT_EQ(f.renderer->Stats().diskLoads, 2u);
  EXPECT_EQ(again.argb, first.argb);

  // A damaged file is not trusted: that picture is rasterised afresh and rewritten.
  std::vector<std::filesystem::path> files;
  for (auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 2u);
  std::filesystem::resize_file(files[0], std::filesystem::file_size(files[0]) - 7);
  again = second();
  EXPECT_EQ(f.renderer->Stats().rasterisations, 1u);
  EXPECT_EQ(f.renderer->Stats().diskLoads, 1u);
  EXPECT_EQ(again.argb, first.argb);
  again = second();
  EXPECT_EQ(f.renderer->Stats().diskLoads, 2u) << "the rewritten file is good";

  // A changed picture has a new hash, so the kept one is never shown for it.
  std::ofstream(f.dir / "content" / "art" / "red.svg")
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"><rect width=\"64\" height=\"64\" "
      << "fill=\"#0000FF\"/></svg>";
  again = second();
  EXPECT_EQ(f.renderer->Stats().rasterisations, 1u);
  EXPECT_EQ(again.At(45, 50) & 0xFFFFFF, 0x0000FFu);
}

// A window draws in software where OpenGL itself runs on the processor; a graphics card keeps OpenGL.
TEST(Render, OnlyOpenGlsThatDrawOnTheProcessorCountAsSoftware) {
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"Google SwiftShader", true},
      {"GDI Generic", true},
      {"Microsoft Basic Render Driver", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& [name, software] : cases)
    EXPECT_EQ(engine::sdl::IsSoftwareRasteriser(name), software) << name;
}
