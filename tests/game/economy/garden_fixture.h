// A whole garden scene for the economy tests: the real startup, board and economy
// builders, a fixed frame step of 1/8 s (so fishing times of whole eighths land on
// exact frames), and helpers to seat cats on fishing spots and tap world objects.
#pragma once
#include <string>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/board/cat.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/core/game_events.h"
#include "game/core/pooling_system.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/economy/basket.h"
#include "game/economy/fishing_spot_economy.h"
#include "game/economy/gold_controller.h"
#include "game/persistence/data_key.h"
#include "game/persistence/gold_boost_data.h"
#include "game/persistence/player_data.h"
#include "game/scenes/garden_scene.h"
#include "../../engine/test_engine.h"

namespace economy_test {

constexpr float kStep = 0.125f;

struct Garden {
  testing_support::TestEngine t;

  Garden() {
    purrlox::RegisterScenes(*t);
    t->LoadScene(purrlox::kGardenSceneName);
    Frames(2);
  }
  engine::Engine& e() { return *t; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) t->Frame(kStep);
  }
  // Runs whole frames until `seconds` of game time have passed.
  void Run(double seconds) {
    const double end = t->time.time + seconds - 1e-9;
    while (t->time.time < end) t->Frame(kStep);
  }
  purrlox::DataService& store() { return *purrlox::ServiceCenter::instance()->GetService<purrlox::DataService>(); }
  purrlox::PlayerData& player() { return *store().GetSingleData<purrlox::PlayerData>(purrlox::DataKey::PLAYER_DATA); }
  purrlox::GoldX2Data& x2() { return *store().GetSingleData<purrlox::GoldX2Data>(purrlox::DataKey::X2DATA); }
  purrlox::GoldX5Data& x5() { return *store().GetSingleData<purrlox::GoldX5Data>(purrlox::DataKey::X5DATA); }
  purrlox::GoldController& wallet() { return *purrlox::Singleton<purrlox::GoldController>::Instance(e()); }
  purrlox::SpotManager& spots() { return *purrlox::Singleton<purrlox::SpotManager>::Instance(e()); }

  // The fishing spot `id`, unlocked.
  purrlox::Spot& FishingSpot(int id) {
    spots().UnlockFishingSpot(id);
    return *spots().FindSpotByID(id);
  }
  purrlox::FishingSpotEconomy& Economy(int id) {
    return *FishingSpot(id).gameObject().GetComponent<purrlox::FishingSpotEconomy>();
  }
  purrlox::Basket& BasketOf(int id) { return *Economy(id).basket; }
  // Seats a new cat of `level` on spot `id` through the normal seating event.
  purrlox::Cat& Seat(int id, int level) {
    purrlox::Spot& spot = FishingSpot(id);
    auto* o = purrlox::Singleton<purrlox::PoolingSystem>::Instance(e())->CreateNewObjectInPool(purrlox::PoolID::Cat);
    auto* cat = o->GetComponent<purrlox::Cat>();
    cat->isEgg = false;
    cat->SetLevel(level);
    o->transform.SetPosition(spot.transform().Position());
    e().events.Raise(purrlox::MMAssignCatToSpotEvent(cat, &spot));
    return *cat;
  }
  // A touch down and up over a world object, one frame each.
  void Tap(engine::GameObject& o) {
    engine::Vec2 screen = e().mainCamera->WorldToScreen(o.transform.Position());
    e().input.QueuePointer(engine::PointerPhase::Down, screen);
    Frames(1);
    e().input.QueuePointer(engine::PointerPhase::Up, screen);
    Frames(1);
  }
};

}  // namespace economy_test
