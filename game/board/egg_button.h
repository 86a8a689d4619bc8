// The egg's tap target: a tap on an unopened egg opens it.
#pragma once
#include "engine/scene/component.h"

namespace purrlox {

class Cat;

class EggButton : public engine::Component {
 public:
  // The cat whose egg it opens, wired by the cat's builder and checked on waking.
  struct Parts {
    Cat* cat = nullptr;
  };
  Parts parts;

  void Awake() override;
  bool HandlesPointer() const override { return true; }
  void OnPointerClick(const engine::PointerEvent&) override;
};

}  // namespace purrlox
