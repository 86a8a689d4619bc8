#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {
// The engine's enabled colliders, kept in its context so every test's engine has its own.
struct EnabledList {
  std::vector<Collider2D*> list;
};
std::vector<Collider2D*>& EnabledOf(const Engine& e) { return e.Local<EnabledList>().list; }
}  // namespace

const std::vector<Collider2D*>& Collider2D::Enabled(const Engine& engine) { return EnabledOf(engine); }

void Collider2D::OnEnable() { EnabledOf(engine()).push_back(this); }

void Collider2D::OnDisable() {
  auto& list = EnabledOf(engine());
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Vec2 Collider2D::Center() const { return transform().TransformPoint(offset); }

bool BoxCollider2D::OverlapPoint(Vec2 p) const {
  Vec2 local = transform().InverseTransformPoint(p) - offset;
  return std::fabs(local.x) <= size.x / 2 && std::fabs(local.y) <= size.y / 2;
}

bool CircleCollider2D::OverlapPoint(Vec2 p) const {
  // A world touch asks every collider: one walk up the parents gives the centre and the world scale.
  Vec2 s;
  Vec2 center = transform().TransformPoint(offset, s);
  float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
  return Vec2::Distance(center, p) <= r;
}

}  // namespace engine
