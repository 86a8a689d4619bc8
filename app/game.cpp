#include "app/game.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/scenes/garden_scene.h"

namespace purrlox {

namespace {
engine::EngineOptions MakeEngineOptions(const Options& o) {
  engine::EngineOptions e;
  if (!o.dataDir.empty()) e.dataRoot = o.dataDir;
  if (!o.contentDir.empty()) e.contentRoot = o.contentDir;
  e.seed = o.seed;
  if (!o.now.empty())
    e.clockStart = engine::WallClock::Parse(o.now);
  else if (o.headless)
    e.clockStart = std::chrono::system_clock::now();
  e.deviceLanguage = o.lang;
  e.screenSize = {static_cast<float>(o.width), static_cast<float>(o.height)};
  return e;
}
}  // namespace

Game::Game(const Options& options) : opts(options), eng(std::make_unique<engine::Engine>(MakeEngineOptions(options))) {
  RegisterScenes(*eng);
  eng->LoadScene(kGardenSceneName);
}

Game::~Game() = default;

void Game::Step() { eng->Frame(opts.dt); }

void Game::RunFor(double seconds) {
  double end = eng->time.time + seconds - 1e-9;
  // A paused game (time scale 0) still runs the frames its real time would take.
  double realEnd = eng->time.unscaledTime + seconds - 1e-9;
  while (eng->time.time < end) {
    if (eng->time.timeScale <= 0 && eng->time.unscaledTime >= realEnd) break;
    Step();
  }
}

engine::Vec2 Game::WorldToScreen(engine::Vec2 world) const {
  return eng->mainCamera ? eng->mainCamera->WorldToScreen(world) : world;
}

void Game::Tap(engine::Vec2 screen) {
  eng->input.QueuePointer(engine::PointerPhase::Down, screen);
  Step();
  eng->input.QueuePointer(engine::PointerPhase::Up, screen);
  Step();
}

void Game::Drag(engine::Vec2 from, engine::Vec2 to) {
  eng->input.QueuePointer(engine::PointerPhase::Down, from);
  Step();
  constexpr int kSteps = 8;
  for (int i = 1; i <= kSteps; ++i) {
    eng->input.QueuePointer(engine::PointerPhase::Move, engine::Vec2::Lerp(from, to, static_cast<float>(i) / kSteps));
    Step();
  }
  eng->input.QueuePointer(engine::PointerPhase::Up, to);
  Step();
}

}  // namespace purrlox
