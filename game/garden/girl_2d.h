// A flat picture of the girl that sways gently from side to side around where
// it was placed, telling its animator which way it moves ("Dir": 1 left, 2 right).
#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
}

namespace purrlox {

class Girl2D : public engine::Component {
 public:
  float m_MoveDistance = 1;  // half the sway width, world units
  // The picture's animator, wired by its builder and checked when it wakes.
  struct Parts {
    engine::Animator* animator = nullptr;
  };
  Parts parts;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Vec2 startPosition{};
  float lastX = 0;
};

}  // namespace purrlox
