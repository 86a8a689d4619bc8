// The loading screen's work: from the moment it starts the garden's background
// load to the garden's first interactive frame (every component started, the
// first story up). Measured headless and with the offscreen software renderer
// drawing every frame (which also reads the garden's pictures ahead). The loading
// screen's own half-second pause before it starts is not part of the figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/game.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/engine.h"
#include "game/onboarding/loading.h"
#include "game/scenes/garden_scene.h"

namespace {
namespace fs = std::filesystem;

purrlox::Options LoadingOptions(const fs::path& dir) {
  purrlox::Options o;
  o.headless = true;
  o.loading = true;
  o.dataDir = dir.string();
  o.contentDir = PURRLOX_CONTENT_DIR;
  o.now = "2026-03-10T12:00:00";
  return o;
}

void LoadingToFirstGardenFrame(benchmark::State& state, bool draw) {
  fs::path dir = fs::temp_directory_path() / (draw ? "purrlox-bench-loading-drawn" : "purrlox-bench-loading");
  engine::sdl::UseHeadlessDrivers();
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto game = std::make_unique<purrlox::Game>(LoadingOptions(dir));
    engine::Engine& e = game->engine();
    std::unique_ptr<engine::sdl::SdlRenderer> renderer;
    if (draw) {
      renderer = engine::sdl::SdlRenderer::CreateOffscreen(540, 960);
      e.renderer = renderer.get();
    }
    auto* loading = e.scene.FindObjectOfType<purrlox::Loading>();
    while (loading && !loading->loadStarted) game->Step();
    state.ResumeTiming();
    frames = 0;
    while (e.ActiveSceneName() != purrlox::kGardenSceneName || e.IsLoading()) {
      game->Step();
      ++frames;
    }
    game->Step();  // the garden's components start and the first frame runs
    ++frames;
    state.PauseTiming();
    e.renderer = nullptr;
    game.reset();
    renderer.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  fs::remove_all(dir);
}

void BM_LoadingToFirstGardenFrame(benchmark::State& state) { LoadingToFirstGardenFrame(state, false); }
void BM_LoadingToFirstGardenFrameDrawn(benchmark::State& state) { LoadingToFirstGardenFrame(state, true); }
BENCHMARK(BM_LoadingToFirstGardenFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadingToFirstGardenFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
