// Cost of writing one gold amount in short form, over amounts from 1 to 1e15 as
// the counters show them. The "allocs" counter is heap allocations per amount
// (the returned text fits the small-string buffer, so a steady call makes none).
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

#include "game/economy/template_list.h"

namespace {

std::atomic<long long> allocationCount{0};

purrlox::TemplateList ShippedTable() {
  std::ifstream file(std::string(PURRLOX_CONTENT_DIR) + "/tables/Template List.json");
  std::stringstream text;
  text << file.rdbuf();
  purrlox::TemplateList list;
  if (!list.LoadFromText(text.str())) std::abort();
  return list;
}

// 64 amounts spread evenly over the orders of magnitude from 1 to 1e15, with
// fractional parts as a counting-up display produces.
std::array<double, 64> Amounts() {
  std::array<double, 64> amounts{};
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    double exponent = 15.0 * static_cast<double>(i) / static_cast<double>(amounts.size() - 1);
    amounts[i] = std::pow(10.0, exponent) * (1.0 + 0.013 * static_cast<double>(i % 7));
  }
  amounts.back() = 1e15;
  return amounts;
}

template <std::string (purrlox::TemplateList::*Write)(double) const>
void FormatAmounts(benchmark::State& state) {
  const purrlox::TemplateList list = ShippedTable();
  const auto amounts = Amounts();
  std::size_t next = 0;
  long long allocationsBefore = allocationCount.load();
  for (auto _ : state) {
    std::string text = (list.*Write)(amounts[next]);
    benchmark::DoNotOptimize(text.data());
    next = (next + 1) % amounts.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocationCount.load() - allocationsBefore),
                                                benchmark::Counter::kAvgIterations);
}

BENCHMARK_TEMPLATE(FormatAmounts, &purrlox::TemplateList::ParseToStringNoDecimal)->Name("ParseToStringNoDecimal");
BENCHMARK_TEMPLATE(FormatAmounts, &purrlox::TemplateList::ParseToStringDecimal)->Name("ParseToStringDecimal");

}  // namespace

// Counts every heap allocation of the program so the benchmark can report them.
void* operator new(std::size_t size) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

// The pair is malloc/free underneath; GCC only sees new meeting free once inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }

void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
