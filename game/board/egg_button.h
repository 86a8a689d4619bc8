// The egg's tap target: a tap on an unopened egg opens it.
#pragma once
#include "engine/scene/component.h"

namespace purrlox {

class Cat;

class EggButton : public engine::Component {
 public:
  Cat* cat = nullptr;

  bool HandlesPointer() const override { return true; }
  void OnPointerClick(const engine::PointerEvent&) override;
};

}  // namespace purrlox
