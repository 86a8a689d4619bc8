/*
 * Trails a target in two stages: the target's movement since the last frame is added to a
 * destination, and the object is then eased towards that destination. The target is held weakly,
 * so once it is destroyed Update returns early and the object stays where it is.
 */
#include "game/garden/camera_follow.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/game_object.h"

namespace purrlox {

// `decay` stands in for e^-x by a polynomial, so it stays between 0 and 1 however long the frame
// was. The floor on smoothTime keeps omega from dividing by zero.
float CameraFollow::SmoothDamp(float current, float goal, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - goal;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float result = goal + (change + temp) * decay;
  // Never overshoot the goal.
  if ((goal - current > 0) == (result > goal)) {
    result = goal;
    speed = 0;
  }
  return result;
}

void CameraFollow::SetTarget(engine::GameObject* t) { target = t ? t->Ref() : std::weak_ptr<engine::GameObject>{}; }

engine::GameObject* CameraFollow::Target() const {
  auto t = target.lock();
  return t && !t->IsDestroyed() ? t.get() : nullptr;
}

void CameraFollow::Start() {
  // The follower starts where it stands and keeps its distance to the target.
  destination = transform().Position();
  // The offset is left out here but added in Update, so the first frame moves the destination by
  // the whole offset, once.
  if (engine::GameObject* t = Target()) tempPosition = t->transform.Position();
}

void CameraFollow::Update() {
  engine::GameObject* t = Target();
  if (!t) return;
  const engine::Vec2 p = t->transform.Position();
  const engine::Vec2 point{p.x + distaceToTargetX, p.y + distaceToTargetY};
  // A fixed axis adds 0, so its destination stays at the starting coordinate.
  distanceMove = {fixX ? 0 : point.x - tempPosition.x, fixY ? 0 : point.y - tempPosition.y};
  destination = {destination.x + distanceMove.x, destination.y + distanceMove.y};
  const float dt = engine().time.deltaTime;
  const engine::Vec2 at = transform().Position();
  transform().SetPosition({SmoothDamp(at.x, destination.x, velocity.x, dampTime, dt),
                           SmoothDamp(at.y, destination.y, velocity.y, dampTime, dt)});
  tempPosition = point;
}

}  // namespace purrlox
