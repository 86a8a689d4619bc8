#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/scene/game_object.h"

namespace engine {
namespace {
// Per engine, so every test's engine has its own; the entry goes with the last collider.
thread_local std::unordered_map<const Engine*, std::vector<Collider2D*>> enabledColliders;
}  // namespace

const std::vector<Collider2D*>& Collider2D::Enabled(const Engine& engine) {
  static const std::vector<Collider2D*> none;
  auto it = enabledColliders.find(&engine);
  return it == enabledColliders.end() ? none : it->second;
}

void Collider2D::OnEnable() { enabledColliders[&engine()].push_back(this); }

void Collider2D::OnDisable() {
  auto it = enabledColliders.find(&engine());
  if (it == enabledColliders.end()) return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (list.empty()) enabledColliders.erase(it);
}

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
