// Drawing cost of the offscreen software renderer: one frame of a full garden
// (a cat on every spot) beside a bare SDL frame copying the same number of
// sprites from one cached texture, and the time from start to the first frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/driver.h"
#include "app/game.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/engine.h"
#include "game/board/spot_manager.h"

namespace {
namespace fs = std::filesystem;
using purrlox::Game;
using purrlox::Options;
using purrlox::ScriptDriver;

constexpr int kW = 540, kH = 960;

Options BenchOptions(const fs::path& dir) {
  Options o;
  o.headless = true;
  o.render = true;
  o.dataDir = dir.string();
  o.contentDir = PURRLOX_CONTENT_DIR;
  o.now = "2026-03-10T12:00:00";
  o.width = kW;
  o.height = kH;
  return o;
}

fs::path FreshDir(const char* tag) {
  fs::path dir = fs::temp_directory_path() / (std::string("purrlox-bench-") + tag);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The garden with every spot of the layout open and holding a cat (levels cycling 1..30),
// after the drops settle and the fishing cats have started fishing.
struct FullGarden {
  fs::path dir = FreshDir("garden");
  Game game{BenchOptions(dir)};
  std::ostringstream out, err;
  ScriptDriver driver{game, out, err};
  std::unique_ptr<engine::sdl::SdlRenderer> renderer = engine::sdl::SdlRenderer::CreateOffscreen(kW, kH);
  int seated = 0;

  FullGarden() {
    driver.RunLine("set-pref Tutorial_2 1", 1);
    driver.RunLine("frames 3", 2);
    // Every spot of the layout opened, as late in the game.
    std::ifstream in(fs::path(PURRLOX_CONTENT_DIR) / "scenes" / "garden.json");
    auto layout = nlohmann::json::parse(in);
    if (auto* spots = game.engine().scene.FindObjectOfType<purrlox::SpotManager>())
      for (size_t i = 0; i < layout["spots"].size(); ++i) {
        spots->UnlockNormalSpot();
        spots->UnlockFishingSpot();
      }
    int level = 1;
    for (auto& spot : layout["spots"]) {
      int id = spot["id"];
      if (driver.RunLine("spawn " + std::to_string(id) + " " + std::to_string(level), 3)) ++seated;
      level = level % 30 + 1;
    }
    driver.RunLine("wait 3", 4);
    game.engine().renderer = renderer.get();
    for (int i = 0; i < 10; ++i) game.Step();
  }
  ~FullGarden() {
    game.engine().renderer = nullptr;
    fs::remove_all(dir);
  }
};

FullGarden& Garden() {
  static FullGarden garden;
  return garden;
}

void BM_GardenFrame(benchmark::State& state) {
  FullGarden& g = Garden();
  engine::Engine& e = g.game.engine();
  for (auto _ : state) g.renderer->Render(e);
  auto stats = g.renderer->Stats();
  state.counters["cats"] = g.seated;
  state.counters["sprites"] = static_cast<double>(stats.sprites);
  state.counters["ui"] = static_cast<double>(stats.uiItems);
}
BENCHMARK(BM_GardenFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same number of draws as the garden frame (sprites and UI graphics), each a
// plain copy of one cached 64 x 64 texture.
void BM_BareFrame(benchmark::State& state) {
  auto stats = Garden().renderer->Stats();
  int count = static_cast<int>(stats.sprites + stats.uiItems);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(pic, nullptr, 0x80FF8040);
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, pic);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 155, 214, 122, 255);
    SDL_RenderClear(r);
    for (int i = 0; i < count; ++i) {
      SDL_Rect dst{(i * 73) % (kW - 64), (i * 131) % (kH - 64), 64, 64};
      SDL_RenderCopy(r, t, nullptr, &dst);
    }
    SDL_RenderFlush(r);
  }
  state.counters["sprites"] = count;
  SDL_DestroyTexture(t);
  SDL_FreeSurface(pic);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// From nothing to the first drawn frame: the game starts, the renderer is made and draws.
void BM_StartupToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    fs::path dir = FreshDir("startup");
    {
      Game game(BenchOptions(dir));
      auto renderer = engine::sdl::SdlRenderer::CreateOffscreen(kW, kH);
      game.engine().renderer = renderer.get();
      game.Step();
      game.engine().renderer = nullptr;
    }
    state.PauseTiming();
    fs::remove_all(dir);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
