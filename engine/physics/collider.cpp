#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {

Vec2 Collider2D::Center() const { return transform().TransformPoint(offset); }

bool BoxCollider2D::OverlapPoint(Vec2 p) const {
  Vec2 local = transform().InverseTransformPoint(p) - offset;
  return std::fabs(local.x) <= size.x / 2 && std::fabs(local.y) <= size.y / 2;
}

bool CircleCollider2D::OverlapPoint(Vec2 p) const {
  Vec2 s = transform().LossyScale();
  float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
  return Vec2::Distance(Center(), p) <= r;
}

}  // namespace engine
