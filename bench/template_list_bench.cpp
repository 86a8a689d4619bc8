// Cost of writing one gold amount in short form, over amounts from 1 to 1e15 as
// the counters show them, and at single orders of magnitude from 1e3 to 1e300
// (the time must not grow with the size), beside std::to_chars writing the same
// numbers. The "allocs" counter is heap allocations per amount (the returned text
// fits the small-string buffer, so a steady call makes none).
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

#include "game/config/template_list.h"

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

// 16 amounts around 10^exponent (1.0 ... 9.9 times it).
std::array<double, 16> AmountsAt(int exponent) {
  std::array<double, 16> amounts{};
  for (std::size_t i = 0; i < amounts.size(); ++i)
    amounts[i] = std::pow(10.0, exponent) * (1.0 + 0.57 * static_cast<double>(i) + 0.013 * static_cast<double>(i % 7));
  return amounts;
}

void BM_ShortFormAt(benchmark::State& state) {
  const purrlox::TemplateList list = ShippedTable();
  const auto amounts = AmountsAt(static_cast<int>(state.range(0)));
  std::size_t next = 0;
  for (auto _ : state) {
    std::string text = list.ParseToStringDecimal(amounts[next]);
    benchmark::DoNotOptimize(text.data());
    next = (next + 1) % amounts.size();
  }
}
BENCHMARK(BM_ShortFormAt)->DenseRange(0, 300, 50)->Arg(3)->Arg(15)->Arg(100)->Arg(299);

// The yardstick: the same numbers written by std::to_chars (shortest form) into a string.
void BM_ToCharsAt(benchmark::State& state) {
  const auto amounts = AmountsAt(static_cast<int>(state.range(0)));
  std::size_t next = 0;
  for (auto _ : state) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, amounts[next]).ptr;
    std::string text(buffer, end);
    benchmark::DoNotOptimize(text.data());
    next = (next + 1) % amounts.size();
  }
}
BENCHMARK(BM_ToCharsAt)->DenseRange(0, 300, 50)->Arg(3)->Arg(15)->Arg(100)->Arg(299);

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
