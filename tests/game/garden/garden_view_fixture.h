// The whole garden scene at a chosen window size, for the camera, area and
// heads-up display tests: the real builders, 60 frames a second, and helpers to
// seat cats, drag them with the pointer and find interface elements by name.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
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
#include "../../engine/test_engine.h"

namespace garden_test {

constexpr float kStep = 1.0f / 60;

struct GardenView {
  std::filesystem::path dir = testing_support::FreshDir("garden");
  std::unique_ptr<engine::Engine> eng;

  explicit GardenView(engine::Vec2 screen = {540, 960}) {
    engine::EngineOptions o = testing_support::Options(dir);
    o.screenSize = screen;
    eng = std::make_unique<engine::Engine>(o);
    purrlox::RegisterScenes(*eng);
    eng->LoadScene(purrlox::kGardenSceneName);
    Frames(2);
  }
  ~GardenView() {
    eng.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  engine::Engine& e() { return *eng; }
  engine::Camera& camera() { return *eng->mainCamera; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng->Frame(kStep);
  }
  void Run(double seconds) {
    const double end = eng->time.time + seconds - 1e-9;
    while (eng->time.time < end) eng->Frame(kStep);
  }
  purrlox::DataService& store() { return *purrlox::ServiceCenter::instance()->GetService<purrlox::DataService>(); }
  purrlox::PlayerData& player() { return *store().GetSingleData<purrlox::PlayerData>(purrlox::DataKey::PLAYER_DATA); }
  purrlox::SpotManager& spots() { return *purrlox::Singleton<purrlox::SpotManager>::Instance(e()); }

  // An object by name, active or not.
  engine::GameObject* Any(const std::string& name) {
    for (auto& o : eng->scene.Objects())
      if (o->name == name && !o->IsDestroyed()) return o.get();
    return nullptr;
  }
  engine::Rect ScreenRectOf(const std::string& name) { return engine::RectTransform::Of(*Any(name))->ScreenRect(); }

  // Seats a new cat of `level` on spot `id` through the normal seating event.
  purrlox::Cat& Seat(int id, int level) {
    purrlox::Spot& spot = *spots().FindSpotByID(id);
    auto* o = purrlox::Singleton<purrlox::PoolingSystem>::Instance(e())->CreateNewObjectInPool(purrlox::PoolID::Cat);
    auto* cat = o->GetComponent<purrlox::Cat>();
    cat->isEgg = false;
    cat->SetLevel(level);
    o->transform.SetPosition(spot.transform().Position());
    e().events.Raise(purrlox::MMAssignCatToSpotEvent(cat, &spot));
    return *cat;
  }
  engine::Vec2 ScreenOf(const engine::GameObject& o) { return camera().WorldToScreen(o.transform.Position()); }
  void Pointer(engine::PointerPhase phase, engine::Vec2 screen) {
    eng->input.QueuePointer(phase, screen);
    Frames(1);
  }
};

}  // namespace garden_test
