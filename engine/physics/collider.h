// 2D colliders: what world touches hit. Offsets and sizes are in the object's local
// units (scaled by its world scale).
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Collider2D : public Component {
 public:
  ComponentRole Role() const override { return ComponentRole::Collider; }
  Vec2 offset{};
  // True when world point `p` lies inside.
  virtual bool OverlapPoint(Vec2 p) const = 0;
  // World centre of the collider.
  Vec2 Center() const;

  // The enabled colliders of shown objects of `engine`, so a world touch looks at
  // them alone, not at every object.
  static const std::vector<Collider2D*>& Enabled(const Engine& engine);
  void OnEnable() override;
  void OnDisable() override;
};

template <>
struct RoleOf<Collider2D> {
  static constexpr ComponentRole value = ComponentRole::Collider;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  bool OverlapPoint(Vec2 p) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool OverlapPoint(Vec2 p) const override;
};

}  // namespace engine
