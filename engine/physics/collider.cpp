#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/engine.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {
// The engine's enabled colliders, kept in its context so every test's engine has its own.
struct EnabledList {
  std::vector<Collider2D*> list;
};
std::vector<Collider2D*>& EnabledOf(const Engine& e) { return e.Local<EnabledList>().list; }

// The same rotation as Transform's, so a walk done here gives the same world points.
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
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

namespace {
// Through Center() and LossyScale(), for hierarchies deeper than the quick walk keeps.
bool OverlapPointSlowly(const CircleCollider2D& c, Vec2 p) {
  Vec2 s = c.transform().LossyScale();
  float r = c.radius * std::max(std::fabs(s.x), std::fabs(s.y));
  return Vec2::Distance(c.Center(), p) <= r;
}
}  // namespace

bool CircleCollider2D::OverlapPoint(Vec2 p) const {
  // A world touch asks every collider: one walk up the parents gives both the centre
  // and the world scale, with the same arithmetic as Center() and LossyScale().
  const Transform* chain[16];
  size_t depth = 0;
  Vec2 center = offset;
  for (const Transform* t = &transform(); t;) {
    if (depth == std::size(chain)) return OverlapPointSlowly(*this, p);
    chain[depth++] = t;
    center = t->localPosition + Rotate(Vec2::Scale(center, t->localScale), t->localRotation);
    const GameObject* parent = t->gameObject().Parent();
    t = parent ? &parent->transform : nullptr;
  }
  // The world scale multiplies from the root down, as LossyScale does.
  Vec2 s = chain[depth - 1]->localScale;
  for (size_t i = depth - 1; i-- > 0;) s = Vec2::Scale(chain[i]->localScale, s);
  float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
  return Vec2::Distance(center, p) <= r;
}

}  // namespace engine
