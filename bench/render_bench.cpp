// Drawing cost of the offscreen software renderer on a full garden (a cat on
// every spot, the fishing cats fishing), beside two yardsticks drawn on the same
// target with the same textures: a replay of the frame's exact SDL calls, and a
// plain program drawing the same sprites with SDL_RenderCopy / SDL_RenderCopyEx
// at their exact sizes and turns after a clear. Also the full frame (logic and
// drawing) and the in-process start to the first frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/driver.h"
#include "app/game.h"
#include "engine/backend/sdl/draw_log.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/engine.h"
#include "game/board/spot_manager.h"

namespace {
namespace fs = std::filesystem;
using engine::sdl::DrawCall;
using engine::sdl::DrawLog;
using purrlox::Game;
using purrlox::Options;
using purrlox::ScriptDriver;

constexpr int kW = 540, kH = 960;

Options BenchOptions(const fs::path& dir, int w = kW, int h = kH) {
  Options o;
  o.headless = true;
  o.render = true;
  o.dataDir = dir.string();
  o.contentDir = PURRLOX_CONTENT_DIR;
  o.now = "2026-03-10T12:00:00";
  o.width = w;
  o.height = h;
  return o;
}

fs::path FreshDir(const std::string& tag) {
  fs::path dir = fs::temp_directory_path() / ("purrlox-bench-" + tag);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The garden with every spot of the layout open and holding a cat (levels cycling 1..30),
// after the drops settle and the fishing cats have started fishing.
struct FullGarden {
  int w, h;
  fs::path dir;
  Game game;
  std::ostringstream out, err;
  ScriptDriver driver{game, out, err};
  std::unique_ptr<engine::sdl::SdlRenderer> renderer;
  int seated = 0, fishing = 0;
  DrawLog log;

  FullGarden(int width, int height)
      : w(width),
        h(height),
        dir(FreshDir("garden-" + std::to_string(width))),
        game(BenchOptions(dir, width, height)),
        renderer(engine::sdl::SdlRenderer::CreateOffscreen(width, height)) {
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
      if (driver.RunLine("spawn " + std::to_string(id) + " " + std::to_string(level), 3)) {
        ++seated;
        if (spot.value("fishing", false)) ++fishing;
      }
      level = level % 30 + 1;
    }
    driver.RunLine("wait 3", 4);
    game.engine().renderer = renderer.get();
    for (int i = 0; i < 10; ++i) game.Step();
    // One frame's calls, for the yardsticks.
    renderer->SetDrawLog(&log);
    renderer->Render(game.engine());
    renderer->SetDrawLog(nullptr);
  }
  ~FullGarden() {
    game.engine().renderer = nullptr;
    fs::remove_all(dir);
  }
};

FullGarden& Garden(int w) {
  static std::map<int, std::unique_ptr<FullGarden>> gardens;
  auto& g = gardens[w];
  if (!g) g = std::make_unique<FullGarden>(w, w * kH / kW);
  return *g;
}

void Counters(benchmark::State& state, FullGarden& g) {
  auto stats = g.renderer->Stats();
  int turned = 0, calls = static_cast<int>(g.log.calls.size());
  for (const DrawCall& c : g.log.calls) turned += c.sprite && c.turn != 0;
  state.counters["cats"] = g.seated;
  state.counters["fishing"] = g.fishing;
  state.counters["sprites"] = static_cast<double>(stats.sprites);
  state.counters["ui"] = static_cast<double>(stats.uiItems);
  state.counters["calls"] = calls;
  state.counters["turned"] = turned;
}

// The game's renderer drawing the full garden.
void BM_GardenFrame(benchmark::State& state) {
  FullGarden& g = Garden(static_cast<int>(state.range(0)));
  engine::Engine& e = g.game.engine();
  for (auto _ : state) g.renderer->Render(e);
  Counters(state, g);
}
BENCHMARK(BM_GardenFrame)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same frame's SDL calls replayed as they were made.
void BM_ReplayFrame(benchmark::State& state) {
  FullGarden& g = Garden(static_cast<int>(state.range(0)));
  SDL_Renderer* r = g.renderer->Handle();
  for (auto _ : state) {
    g.log.Replay(r);
    SDL_RenderFlush(r);
  }
  Counters(state, g);
}
BENCHMARK(BM_ReplayFrame)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A plain SDL program drawing the same sprites: a clear, then every sprite at its
// asked-for size, turned ones with SDL_RenderCopyEx at their exact angle; the UI's
// own calls as made.
void BM_PlainSpriteFrame(benchmark::State& state) {
  FullGarden& g = Garden(static_cast<int>(state.range(0)));
  SDL_Renderer* r = g.renderer->Handle();
  auto rect = [](const SDL_FRect& f) {
    return SDL_Rect{static_cast<int>(std::lround(f.x)), static_cast<int>(std::lround(f.y)),
                    static_cast<int>(std::lround(f.w)), static_cast<int>(std::lround(f.h))};
  };
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 155, 214, 122, 255);
    SDL_RenderClear(r);
    for (const DrawCall& c : g.log.calls) {
      if (c.kind == DrawCall::Clear) continue;
      if (!c.sprite) {
        g.log.Issue(r, c);
        continue;
      }
      DrawLog::ApplyState(r, c);
      SDL_Rect dst = rect(c.asked);
      if (c.turn != 0 || c.flip != SDL_FLIP_NONE)
        SDL_RenderCopyEx(r, c.texture, nullptr, &dst, c.turn, nullptr, c.flip);
      else
        SDL_RenderCopy(r, c.texture, nullptr, &dst);
    }
    SDL_RenderFlush(r);
  }
  Counters(state, g);
}
BENCHMARK(BM_PlainSpriteFrame)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One whole frame of the full garden: the game's logic and its drawing.
void BM_FullGardenStep(benchmark::State& state) {
  FullGarden& g = Garden(kW);
  for (auto _ : state) g.game.Step();
  Counters(state, g);
}
BENCHMARK(BM_FullGardenStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
