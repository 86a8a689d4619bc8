// A steady frame of the garden allocates no memory: every allocation on the test's
// thread is counted while frames run. The program replaces the global allocator,
// so it is a test binary of its own. With PURRLOX_ALLOC_TRACE=1 each counted
// allocation prints where it came from.
#include <execinfo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "app/driver.h"
#include "app/game.h"
#include "engine/engine.h"
#include "engine/input/input_system.h"
#include "../engine/test_engine.h"

extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace {
thread_local bool counting = false;
std::atomic<long> allocations{0};
bool trace = std::getenv("PURRLOX_ALLOC_TRACE") != nullptr;

void Count() {
  if (!counting) return;
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (trace) {
    counting = false;
    void* frames[24];
    int n = backtrace(frames, 24);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    // Under the sanitizers the frames are shown with their source lines.
    if (__sanitizer_print_stack_trace) __sanitizer_print_stack_trace();
    (void)!write(STDERR_FILENO, "----\n", 5);
    counting = true;
  }
}

void* Allocate(std::size_t n) {
  Count();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t n, std::align_val_t a) {
  Count();
  const std::size_t align = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}

// Counts the allocations made on this thread while alive.
struct Counted {
  long start = allocations.load();
  Counted() { counting = true; }
  ~Counted() { counting = false; }
  long Made() const { return allocations.load() - start; }
};
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(n ? n : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

struct IdleGarden : ::testing::Test {
  std::filesystem::path dir = testing_support::FreshDir("alloc");
  ~IdleGarden() override { std::filesystem::remove_all(dir); }
  purrlox::Options MakeOptions() const {
    purrlox::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.contentDir = PURRLOX_CONTENT_DIR;
    o.now = "2026-03-10T12:00:00";
    return o;
  }
};

TEST_F(IdleGarden, SteadyFramesAllocateNothing) {
  purrlox::Game game(MakeOptions());
  game.Begin();
  game.RunFor(3);  // the opening animations and first loads settle
  Counted counted;
  for (int i = 0; i < 120; ++i) game.Step();
  EXPECT_EQ(counted.Made(), 0) << "allocations over 120 idle frames";
}

TEST_F(IdleGarden, AskingWhetherThePointerIsOverTheInterfaceAllocatesNothing) {
  purrlox::Game game(MakeOptions());
  game.Begin();
  game.RunFor(1);
  engine::InputSystem& input = game.engine().input;
  const engine::Vec2 points[] = {{270, 480}, {30, 30}, {500, 900}};
  for (engine::Vec2 p : points) (void)input.IsPointerOverUI(p);  // first calls size the scratch space
  Counted counted;
  for (int i = 0; i < 50; ++i)
    for (engine::Vec2 p : points) (void)input.IsPointerOverUI(p);
  EXPECT_EQ(counted.Made(), 0);
}

}  // namespace
