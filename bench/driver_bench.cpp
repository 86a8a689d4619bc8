// The driver's dump of a large settings store: the time per key should stay flat
// as the store grows (the figure is reported per key).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/commands.h"
#include "app/driver.h"
#include "app/game.h"
#include "engine/engine.h"

namespace {
void BM_DumpLargeSettingsStore(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("purrlox-bench-dump-" + std::to_string(state.range(0)));
  std::filesystem::remove_all(dir);
  {
    purrlox::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.contentDir = PURRLOX_CONTENT_DIR;
    o.now = "2026-03-10T12:00:00";
    purrlox::Game game(o);
    std::ostringstream out, err;
    purrlox::ScriptDriver driver(game, out, err);  // registers the dump's parts
    for (long long i = 0; i < state.range(0); ++i) game.engine().settings.SetInt("key" + std::to_string(i), 1);
    size_t bytes = 0;
    for (auto _ : state) bytes += purrlox::DumpLine(game).size();
    benchmark::DoNotOptimize(bytes);
    state.counters["ns_per_key"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DumpLargeSettingsStore)->Arg(1000)->Arg(8000)->Arg(64000)->Unit(benchmark::kMillisecond);
}  // namespace
