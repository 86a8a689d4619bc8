// A bought booster's object in the room, named after the booster's ID. Tapping it
// (not through the interface) opens the booster's details and clears its new-marker.
#pragma once

#include "engine/scene/component.h"

namespace purrlox {

class BoosterInforPopup;
struct Booster;

class BoosterObject : public engine::Component {
 public:
  // The details popup it opens, wired by its builder.
  struct Parts {
    BoosterInforPopup* boosterInforPopup = nullptr;
  };
  Parts parts;
  const Booster* booster = nullptr;

  void Awake() override;
  void Start() override;
  bool HandlesPointer() const override { return true; }
  void OnPointerClick(const engine::PointerEvent& e) override;
};

}  // namespace purrlox
