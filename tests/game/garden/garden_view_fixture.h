// The whole garden scene at a chosen window size, for the camera, area and
// heads-up display tests: the real builders, 60 frames a second, and helpers to
// seat cats, drag them with the pointer and find interface elements by name.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "../garden_scene_fixture.h"

namespace garden_test {

constexpr float kStep = 1.0f / 60;

struct GardenView : testing_support::GardenScene {
  explicit GardenView(engine::Vec2 screen = {540, 960}) : GardenScene(kStep, screen) {}
  engine::Camera& camera() { return *eng->mainCamera; }

  // An object by name, active or not.
  engine::GameObject* Any(const std::string& name) {
    for (auto& o : eng->scene.Objects())
      if (o->name == name && !o->IsDestroyed()) return o.get();
    return nullptr;
  }
  engine::Rect ScreenRectOf(const std::string& name) { return engine::RectTransform::Of(*Any(name))->ScreenRect(); }

  // Seats a new cat of `level` on spot `id`.
  purrlox::Cat& Seat(int id, int level) { return SeatOn(*spots().FindSpotByID(id), level); }
};

}  // namespace garden_test
