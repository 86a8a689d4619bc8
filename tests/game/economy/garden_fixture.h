// A whole garden scene for the economy tests: the real startup, board and economy
// builders, a fixed frame step of 1/8 s (so fishing times of whole eighths land on
// exact frames), and helpers to seat cats on fishing spots and tap world objects.
#pragma once
#include <string>

#include "game/economy/basket.h"
#include "game/economy/fishing_spot_economy.h"
#include "game/economy/gold_controller.h"
#include "game/persistence/gold_boost_data.h"
#include "../garden_scene_fixture.h"

namespace economy_test {

constexpr float kStep = 0.125f;

struct Garden : testing_support::GardenScene {
  Garden() : GardenScene(kStep) {}
  purrlox::GoldX2Data& x2() { return *store().GetSingleData<purrlox::GoldX2Data>(purrlox::DataKey::X2DATA); }
  purrlox::GoldX5Data& x5() { return *store().GetSingleData<purrlox::GoldX5Data>(purrlox::DataKey::X5DATA); }
  purrlox::GoldController& wallet() { return *purrlox::Singleton<purrlox::GoldController>::Instance(e()); }

  // The fishing spot `id`, unlocked.
  purrlox::Spot& FishingSpot(int id) {
    spots().UnlockFishingSpot(id);
    return *spots().FindSpotByID(id);
  }
  purrlox::FishingSpotEconomy& Economy(int id) {
    return *FishingSpot(id).gameObject().GetComponent<purrlox::FishingSpotEconomy>();
  }
  purrlox::Basket& BasketOf(int id) { return *Economy(id).basket; }
  // Seats a new cat of `level` on fishing spot `id`.
  purrlox::Cat& Seat(int id, int level) { return SeatOn(FishingSpot(id), level); }
  // A touch down and up over a world object, one frame each.
  void Tap(engine::GameObject& o) {
    engine::Vec2 screen = ScreenOf(o);
    Pointer(engine::PointerPhase::Down, screen);
    Pointer(engine::PointerPhase::Up, screen);
  }
};

}  // namespace economy_test
