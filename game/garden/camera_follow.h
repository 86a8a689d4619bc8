// Smoothly follows a target: each frame the object eases towards where the target
// has moved (critically damped, over `dampTime`), keeping a fixed offset; either
// axis can be held still. The garden's camera does not use it; it is there for
// scenes that want a camera (or any object) to trail a figure.
#pragma once
#include <memory>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace purrlox {

class CameraFollow : public engine::Component {
 public:
  float dampTime = 0.15f;
  engine::Vec2 velocity{};  // the smoothing state
  float distaceToTargetX = 0;
  float distaceToTargetY = 0;
  bool fixX = false;
  bool fixY = false;
  engine::Vec2 tempPosition{};  // the target point of the last frame
  engine::Vec2 destination{};
  engine::Vec2 distanceMove{};

  void Start() override;
  void Update() override;

  // Follows `target` from now on (null stops following).
  void SetTarget(engine::GameObject* target);
  engine::GameObject* Target() const;

  // One step of critically damped smoothing from `current` towards `goal` over
  // `smoothTime` seconds, advancing `speed` (units per second) by `dt` seconds.
  static float SmoothDamp(float current, float goal, float& speed, float smoothTime, float dt);

 private:
  std::weak_ptr<engine::GameObject> target;
};

}  // namespace purrlox
