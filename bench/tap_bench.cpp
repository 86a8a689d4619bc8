// Cost of one tap on the full garden (pointer down, a frame, pointer up, a
// frame) beside the two plain frames it spans.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/driver.h"
#include "app/game.h"
#include "engine/engine.h"
#include "game/board/spot_manager.h"

namespace {
namespace fs = std::filesystem;

struct Garden {
  fs::path dir = fs::temp_directory_path() / "purrlox-bench-tap";
  purrlox::Game game{Make(dir)};
  std::ostringstream out, err;
  purrlox::ScriptDriver driver{game, out, err};

  static purrlox::Options Make(const fs::path& dir) {
    fs::remove_all(dir);
    purrlox::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.contentDir = PURRLOX_CONTENT_DIR;
    o.now = "2026-03-10T12:00:00";
    return o;
  }
  Garden() {
    driver.RunLine("set-pref Tutorial_2 1", 1);
    driver.RunLine("frames 3", 2);
    // Every spot of the layout open and holding a cat, as late in the game.
    std::ifstream in(fs::path(PURRLOX_CONTENT_DIR) / "scenes" / "garden.json");
    auto layout = nlohmann::json::parse(in);
    if (auto* spots = game.engine().scene.FindObjectOfType<purrlox::SpotManager>())
      for (size_t i = 0; i < layout["spots"].size(); ++i) {
        spots->UnlockNormalSpot();
        spots->UnlockFishingSpot();
      }
    int level = 1;
    for (auto& spot : layout["spots"]) {
      driver.RunLine("spawn " + std::to_string(spot["id"].get<int>()) + " " + std::to_string(level), 3);
      level = level % 30 + 1;
    }
    driver.RunLine("wait 3", 4);
  }
  ~Garden() { fs::remove_all(dir); }
};

Garden& TheGarden() {
  static Garden g;
  return g;
}

// A tap on open grass between the spots: it reaches the input system, the UI
// and world raycasts and the handlers, and changes nothing.
void BM_Tap(benchmark::State& state) {
  Garden& g = TheGarden();
  engine::Vec2 grass = g.game.WorldToScreen({-1.6f, 2.2f});
  for (auto _ : state) g.game.Tap(grass);
}
BENCHMARK(BM_Tap)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The yardstick: the two frames a tap spans, without the pointer.
void BM_TwoFrames(benchmark::State& state) {
  Garden& g = TheGarden();
  for (auto _ : state) {
    g.game.Step();
    g.game.Step();
  }
}
BENCHMARK(BM_TwoFrames)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
