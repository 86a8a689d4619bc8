// One headless frame of the whole garden with a cat fishing on each of the eight
// fishing spots: catches, rests, payouts, basket looks, the boost countdown and the
// pond's fish all run inside the measured frames. Log lines go to a null sink.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/board/cat.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/core/game_events.h"
#include "game/core/pooling_system.h"
#include "game/core/singletons.h"
#include "game/economy/gold_controller.h"
#include "game/scenes/garden_scene.h"

namespace {

void BM_GardenFrameEightFishingSpots(benchmark::State& state) {
  auto previous = engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
  const auto dir = std::filesystem::temp_directory_path() / "purrlox-economy-bench";
  std::filesystem::remove_all(dir);
  {
    engine::EngineOptions o;
    o.dataRoot = dir;
    o.contentRoot = PURRLOX_CONTENT_DIR;
    o.clockStart = engine::WallClock::Parse("2026-03-10T12:00:00");
    engine::Engine e(o);
    purrlox::RegisterScenes(e);
    e.LoadScene(purrlox::kGardenSceneName);
    e.Frame(1.0f / 60);
    auto* spots = purrlox::Singleton<purrlox::SpotManager>::Instance(e);
    auto* pools = purrlox::Singleton<purrlox::PoolingSystem>::Instance(e);
    int level = 1;
    for (purrlox::Spot* spot : std::vector<purrlox::Spot*>(spots->fishingSpots)) {
      spots->UnlockFishingSpot(spot->ID);
      auto* cat = pools->CreateNewObjectInPool(purrlox::PoolID::Cat)->GetComponent<purrlox::Cat>();
      cat->isEgg = false;
      cat->SetLevel(level++);
      e.events.Raise(purrlox::MMAssignCatToSpotEvent(cat, spot));
    }
    purrlox::Singleton<purrlox::GoldController>::Instance(e)->EnableX2Gold();
    for (int i = 0; i < 120; ++i) e.Frame(1.0f / 60);  // past the seating tweens

    for (auto _ : state) e.Frame(1.0f / 60);
    state.counters["gold"] = purrlox::Singleton<purrlox::GoldController>::Instance(e)->GetGold();
  }
  std::filesystem::remove_all(dir);
  engine::Debug::SetSink(previous);
}
BENCHMARK(BM_GardenFrameEightFishingSpots)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
