// A throwaway engine context for tests: its own data folder under /tmp, a fixed
// seed and a simulated wall clock.
#pragma once
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/engine.h"

namespace testing_support {

inline std::filesystem::path FreshDir(const std::string& tag) {
  static std::mt19937_64 gen{std::random_device{}()};
  auto dir = std::filesystem::temp_directory_path() / ("purrlox-" + tag + "-" + std::to_string(gen()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline engine::EngineOptions Options(const std::filesystem::path& dir) {
  engine::EngineOptions o;
  o.dataRoot = dir;
  o.contentRoot = PURRLOX_CONTENT_DIR;
  o.seed = 7;
  o.clockStart = engine::WallClock::Parse("2026-03-10T12:00:00");
  return o;
}

struct TestEngine {
  std::filesystem::path dir = FreshDir("t");
  std::unique_ptr<engine::Engine> e = std::make_unique<engine::Engine>(Options(dir));
  engine::Engine& operator*() { return *e; }
  engine::Engine* operator->() { return e.get(); }
  // Runs frames of `dt` until `seconds` have passed.
  void Run(double seconds, float dt = 1.0f / 60) {
    double end = e->time.unscaledTime + seconds - 1e-9;
    while (e->time.unscaledTime < end) e->Frame(dt);
  }
  ~TestEngine() {
    e.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

}  // namespace testing_support
