// A decorative fish swimming laps of a closed path in the pond, each fish at its
// own pace (22 to 59 s a lap) and starting somewhere along the way.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/anim/spline_path.h"

namespace purrlox {

class Fish : public engine::Component {
 public:
  float _timeRoll = 0.5f;  // seconds per lap; chosen at start
  float tempTime = 0;      // seconds into the lap
  std::vector<engine::Vec2> BGCurve;  // control points of the closed path, in world units
  engine::SplinePath curve;

  void Start() override;
  void Update() override;
};

}  // namespace purrlox
