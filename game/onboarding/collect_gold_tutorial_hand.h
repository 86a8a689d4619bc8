// The hand of the collect step: whenever its step shows, it takes the first
// fishing spot that holds a cat and moves itself a little left of and above its
// basket; its picture points right, at the basket.
#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace purrlox {

class CollectGoldTutorialHand : public engine::Component {
 public:
  engine::Vec2 position{};  // world point the hand points at
  bool placed = false;

  void OnEnable() override;
};

}  // namespace purrlox
