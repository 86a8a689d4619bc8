// The whole garden scene for game tests: the real builders in a fresh context at a
// chosen frame step and screen size, with helpers to run time, reach the saved
// records and seat cats through the normal seating event.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/engine.h"
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "game/board/cat.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/core/game_events.h"
#include "game/core/pooling_system.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/persistence/data_key.h"
#include "game/persistence/data_service.h"
#include "game/persistence/player_data.h"
#include "game/scenes/garden_scene.h"
#include "../engine/test_engine.h"

namespace testing_support {

struct GardenScene {
  std::filesystem::path dir = FreshDir("garden");
  std::unique_ptr<engine::Engine> eng;
  float step;

  // A fresh game opens on the first story, which covers the board; tests of the
  // board's own rules put it away unless they ask to keep it.
  enum class Story { Hidden, Kept };

  // `beforeStart` runs once the scene is built, before any component's Start.
  explicit GardenScene(float frameStep, engine::Vec2 screen = {540, 960},
                       const std::function<void(engine::Engine&)>& beforeStart = {}, Story story = Story::Hidden)
      : step(frameStep) {
    engine::EngineOptions o = Options(dir);
    o.screenSize = screen;
    eng = std::make_unique<engine::Engine>(o);
    purrlox::RegisterScenes(*eng);
    eng->LoadScene(purrlox::kGardenSceneName);
    if (beforeStart) beforeStart(*eng);
    Frames(2);
    if (story == Story::Hidden)
      if (auto* first = eng->scene.Find("StoryLine1")) first->SetActive(false);
  }
  ~GardenScene() {
    eng.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  GardenScene(const GardenScene&) = delete;
  GardenScene& operator=(const GardenScene&) = delete;

  engine::Engine& e() { return *eng; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng->Frame(step);
  }
  // Runs whole frames until `seconds` of game time have passed.
  void Run(double seconds) {
    const double end = eng->time.time + seconds - 1e-9;
    while (eng->time.time < end) eng->Frame(step);
  }
  purrlox::DataService& store() { return *purrlox::ServiceCenter::instance(*eng)->GetService<purrlox::DataService>(); }
  purrlox::PlayerData& player() { return *store().GetSingleData<purrlox::PlayerData>(purrlox::DataKey::PLAYER_DATA); }
  purrlox::SpotManager& spots() { return *purrlox::Singleton<purrlox::SpotManager>::Instance(e()); }

  // Seats a new opened cat of `level` on `spot` through the normal seating event.
  purrlox::Cat& SeatOn(purrlox::Spot& spot, int level) {
    auto* o = purrlox::Singleton<purrlox::PoolingSystem>::Instance(e())->CreateNewObjectInPool(purrlox::PoolID::Cat);
    auto* cat = o->GetComponent<purrlox::Cat>();
    cat->isEgg = false;
    cat->SetLevel(level);
    o->transform.SetPosition(spot.transform().Position());
    e().events.Raise(purrlox::MMAssignCatToSpotEvent(cat, &spot));
    return *cat;
  }
  // A pointer change at a screen point, then one frame.
  void Pointer(engine::PointerPhase phase, engine::Vec2 screen) {
    eng->input.QueuePointer(phase, screen);
    Frames(1);
  }
  engine::Vec2 ScreenOf(const engine::GameObject& o) { return eng->mainCamera->WorldToScreen(o.transform.Position()); }
};

}  // namespace testing_support
