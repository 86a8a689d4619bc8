/*
 * Moves a fish by turning its lap time into a fraction of the closed path each frame, and starts
 * again at zero once the lap is full.
 */
#include "game/economy/fish.h"

#include <cmath>

#include "engine/engine.h"

namespace purrlox {

void Fish::Start() {
  curve.SetPoints(BGCurve, engine::PathShape::Closed);
  auto& random = engine().random;
  _timeRoll = static_cast<float>(random.Range(22, 60));
  tempTime = random.Range(0.01f * _timeRoll, 0.9f * _timeRoll);
}

void Fish::Update() {
  const float f = tempTime / _timeRoll;
  tempTime += engine().time.deltaTime;
  if (f >= 1) {
    tempTime = 0;
    return;
  }
  if (curve.Points().empty()) return;
  const engine::Vec2 here = curve.PointAt(f);
  const engine::Vec2 ahead = curve.PointAt(f + 0.1f);
  transform().SetPosition(here);
  constexpr float kDegrees = 180.0f / 3.14159265358979f;
  // Subtracting 90 suits a picture drawn facing up: swimming right gives an angle of 0 and a
  // rotation of -90.
  transform().localRotation = std::atan2(ahead.y - here.y, ahead.x - here.x) * kDegrees - 90;
}

}  // namespace purrlox
