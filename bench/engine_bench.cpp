// Engine hot paths: event delivery and routine resumption.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/events/event_bus.h"

namespace {
struct Tick {
  int n;
};
struct Counter : engine::EventListener<Tick> {
  long long sum = 0;
  void OnMMEvent(const Tick& t) override { sum += t.n; }
};

// Raise one event to 10 subscribers; the figure per delivery is time / 10.
void BM_RaiseToTenSubscribers(benchmark::State& state) {
  engine::EventBus bus;
  Counter c[10];
  for (auto& x : c) bus.Subscribe<Tick>(&x);
  int i = 0;
  for (auto _ : state) bus.Raise(Tick{++i});
  benchmark::DoNotOptimize(c[9].sum);
  state.counters["ns_per_delivery"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 10, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RaiseToTenSubscribers);

struct Waiter : engine::Component {
  long long resumed = 0;
  engine::Routine Loop() {
    while (true) {
      co_await engine::NextFrame();
      ++resumed;
    }
  }
};

// One frame that resumes 1,000 waiting routines (nothing else in the scene).
void BM_Resume1000Routines(benchmark::State& state) {
  engine::EngineOptions o;
  o.dataRoot = "/tmp/purrlox-bench-routines";
  o.clockStart = engine::WallClock::Parse("2026-01-01T00:00:00");
  engine::Engine e(o);
  auto* w = e.scene.CreateObject("W")->AddComponent<Waiter>();
  for (int i = 0; i < 1000; ++i) w->StartCoroutine(w->Loop());
  e.Frame(1.0f / 60);
  for (auto _ : state) e.Frame(1.0f / 60);
  benchmark::DoNotOptimize(w->resumed);
}
BENCHMARK(BM_Resume1000Routines);
}  // namespace
