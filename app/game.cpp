#include "app/game.h"
#include "app/play_area.h"

#include "app/first_frame.h"

#include "engine/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/ads/remote_setting_variables.h"
#include "game/scenes/garden_scene.h"
#include "game/scenes/loading_scene.h"
#include "game/social/service_access.h"
#include "services/service_hub.h"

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
  const engine::Rect play = PlayArea({static_cast<float>(o.width), static_cast<float>(o.height)});
  e.screenSize = {play.w, play.h};
  return e;
}

services::ServiceSettings MakeServiceSettings(const engine::DataFolder& folder, const Options& o) {
  services::ServiceSettings settings = services::ServiceSettings::LoadOrDefaults(folder);
  for (const std::string& item : o.serviceOverrides)
    if (auto applied = settings.ApplyOverride(item); !applied.ok())
      engine::Debug::LogError("--service " + item + ": " + applied.error());
  return settings;
}
}  // namespace

Game::Game(const Options& options) : opts(options), eng(std::make_unique<engine::Engine>(MakeEngineOptions(options))) {
  // Headless there is nobody to close a sponsor break, so it closes itself.
  hub = std::make_unique<services::ServiceHub>(
      eng->data, eng->mainThread, MakeServiceSettings(eng->data, opts),
      opts.headless ? services::BreakClosing::ByItself : services::BreakClosing::ByPlayer,
      // Headless the simulated kits count game time on the main thread, so a script
      // gives the same result on every run; the window keeps them on their threads.
      opts.headless ? services::KitTiming::GameTime : services::KitTiming::WallClock);
  SetServiceHub(*eng, hub.get());
  RemoteSettingVariables::ResetClassValues();
  RegisterScenes(*eng);
  // The window opens on the loading screen; other runs go straight to the garden
  // unless asked for the loading screen too (--loading).
  eng->LoadScene(opts.loading ? kLoadingSceneName : kGardenSceneName);
}

// The services stop first (queued analytics are written), the scene goes with the
// engine while the hub still exists, and the hub goes last: its notifications only
// ever run inside the engine's frame, so none is left to reach a destroyed object.
Game::~Game() {
  hub->Shutdown();
  SetServiceHub(*eng, nullptr);
  eng.reset();
  hub.reset();
}

void Game::Step(float dt) {
  if (frames == 0) {
    // The engine delivers notifications after the frame's Start phase, so the
    // fetch's answer reaches the garden's components once they have subscribed.
    hub->Start();
    if (opts.headless) hub->WaitForPendingFetch();
  }
  ++frames;
  eng->Frame(dt);
  hub->Tick(eng->time.deltaTime, eng->time.unscaledDeltaTime);
  if (eng->renderer) SignalFirstFrame();
}

void Game::Begin() {
  if (frames == 0) Step();
}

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
