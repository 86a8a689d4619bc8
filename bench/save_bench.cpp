// A full save: the three records written atomically plus the settings store.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/engine.h"
#include "game/core/service_center.h"
#include "game/persistence/data_key.h"
#include "game/persistence/data_service.h"
#include "game/persistence/player_data.h"
#include "game/persistence/spot_data.h"
#include "game/scenes/garden_scene.h"

namespace {
void BM_SaveAllWithBackups(benchmark::State& state) {
  std::filesystem::path dir = "/tmp/purrlox-bench-save";
  std::filesystem::remove_all(dir);
  engine::EngineOptions o;
  o.dataRoot = dir;
  o.clockStart = engine::WallClock::Parse("2026-01-01T00:00:00");
  engine::Engine e(o);
  e.settings.SetInt("Tutorial_2", 1);
  purrlox::RegisterScenes(e);
  e.LoadScene(purrlox::kGardenSceneName);
  e.Frame(1.0f / 60);
  auto* store = purrlox::ServiceCenter::instance(e)->GetService<purrlox::DataService>();
  auto* player = store->GetSingleData<purrlox::PlayerData>(purrlox::DataKey::PLAYER_DATA);
  auto* spots = store->GetSingleData<purrlox::SpotDataSave>(purrlox::DataKey::SLOT_DATA);
  for (int i = 0; i < 20; ++i) spots->list.emplace_back(i % 30 + 1, i, false);
  player->AddShoppingTimes(3);
  for (auto _ : state) {
    player->Gold += 1;
    auto r = store->SaveAll();
    if (!r) state.SkipWithError(r.error().c_str());
    e.settings.SetString("BACK_UP_PLAYERDATA", purrlox::ToJsonText(*player));
    if (!e.settings.Save()) state.SkipWithError("settings not saved");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveAllWithBackups)->Unit(benchmark::kMicrosecond);

// What a save costs the frame: the save point's own work on the main thread, for
// the periodic save (changes handed to the background writer) and for a save that
// writes at once (focus loss, quit). The background writes are waited for outside
// the timing, so each round finds the writer idle as a 30 s period would.
void SaveFrameCost(benchmark::State& state, bool periodic) {
  std::filesystem::path dir = "/tmp/purrlox-bench-save-frame";
  std::filesystem::remove_all(dir);
  engine::EngineOptions o;
  o.dataRoot = dir;
  o.clockStart = engine::WallClock::Parse("2026-01-01T00:00:00");
  engine::Engine e(o);
  e.settings.SetInt("Tutorial_2", 1);
  purrlox::RegisterScenes(e);
  e.LoadScene(purrlox::kGardenSceneName);
  e.Frame(1.0f / 60);
  auto* center = purrlox::ServiceCenter::instance(e);
  auto* store = center->GetService<purrlox::DataService>();
  auto* player = store->GetSingleData<purrlox::PlayerData>(purrlox::DataKey::PLAYER_DATA);
  for (auto _ : state) {
    player->Gold += 1;
    if (periodic)
      center->SaveIfChanged();
    else
      center->Save();
    state.PauseTiming();
    store->FinishBackgroundSave();
    (void)store->TakeBackgroundOutcome();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
void BM_PeriodicSaveFrameCost(benchmark::State& state) { SaveFrameCost(state, true); }
void BM_ImmediateSaveFrameCost(benchmark::State& state) { SaveFrameCost(state, false); }
BENCHMARK(BM_PeriodicSaveFrameCost)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImmediateSaveFrameCost)->Unit(benchmark::kMicrosecond);
}  // namespace
