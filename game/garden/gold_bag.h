// The tap target of the gold bag a mouse leaves on the lawn.
#pragma once
#include "engine/scene/component.h"

namespace purrlox {

class MouseController;

class GoldBag : public engine::Component {
 public:
  // The controller that owns the bag, wired by its builder and checked when it wakes.
  struct Parts {
    MouseController* controller = nullptr;
  };
  Parts parts;

  void Awake() override;
  bool HandlesPointer() const override { return true; }
  // Collects the bag unless the touch is over the interface.
  void OnPointerDown(const engine::PointerEvent& e) override;
};

}  // namespace purrlox
