/*
 * Converts points between an object's local space and the world by recursing up its ancestors,
 * with nothing cached, so a world value reflects the parents as they are at the call. Points go
 * outward as scale, rotate, translate at each level; the inverse undoes those steps from the root
 * down.
 */
#include "engine/scene/transform.h"

#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Transform* Transform::Parent() const {
  GameObject* p = owner.Parent();
  return p ? &p->transform : nullptr;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
  Vec2 p = localPosition + Rotate(Vec2::Scale(local, localScale), localRotation);
  if (auto* parent = Parent()) return parent->TransformPoint(p);
  return p;
}

// Scales combine per axis and ignore rotation: a local (2, 1) under a parent (3, 1) gives (6, 1).
Vec2 Transform::TransformPoint(Vec2 local, Vec2& worldScale) const {
  Vec2 p = localPosition + Rotate(Vec2::Scale(local, localScale), localRotation);
  auto* parent = Parent();
  if (!parent) {
    worldScale = localScale;
    return p;
  }
  Vec2 parentScale;
  p = parent->TransformPoint(p, parentScale);
  worldScale = Vec2::Scale(localScale, parentScale);
  return p;
}

Vec2 Transform::Position() const {
  if (auto* parent = Parent()) return parent->TransformPoint(localPosition);
  return localPosition;
}

// An axis scaled to 0 has no inverse, so its coordinate comes back as 0 instead of dividing by
// zero.
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  Vec2 p = Parent() ? Parent()->InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition, -localRotation);
  return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0};
}

void Transform::SetPosition(Vec2 world) {
  auto* parent = Parent();
  localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

// Angles are summed without wrapping: 300 under 100 gives 400.
float Transform::Rotation() const {
  auto* parent = Parent();
  return localRotation + (parent ? parent->Rotation() : 0);
}

Vec2 Transform::LossyScale() const {
  auto* parent = Parent();
  return parent ? Vec2::Scale(localScale, parent->LossyScale()) : localScale;
}

}  // namespace engine
