// Position, rotation and scale of a scene object, local to its parent. World values
// are computed through the parent chain (scene trees here are shallow).
#pragma once
#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner(owner) {}

  Vec2 localPosition{};
  float localRotation = 0;  // degrees, counter-clockwise
  Vec2 localScale{1, 1};

  Vec2 Position() const;           // world position
  void SetPosition(Vec2 world);    // keeps the parent, sets the local position to match
  float Rotation() const;          // world rotation in degrees
  Vec2 LossyScale() const;         // world scale
  // World point of a local point of this transform.
  Vec2 TransformPoint(Vec2 local) const;
  // TransformPoint(local), with LossyScale() in `worldScale`, in one walk up the parents.
  Vec2 TransformPoint(Vec2 local, Vec2& worldScale) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  GameObject& gameObject() const { return owner; }
  Transform* Parent() const;

 private:
  GameObject& owner;
};

}  // namespace engine
