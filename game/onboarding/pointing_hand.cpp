/*
 * Places the hand anew in each LateUpdate from the target that the last PointAt, Sweep or
 * PointAtWorld left behind. Targets are held as weak references, so a destroyed object ends the
 * pointing by itself. World and interface targets are both reduced to a screen point, which is
 * then converted into the parent's frame.
 */
#include "game/onboarding/pointing_hand.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/parts.h"
#include "engine/ui/rect_transform.h"

namespace purrlox {

void PointingHand::Awake() { engine::CheckParts(*this, "PointingHand", {{"visual", parts.visual}}); }

void PointingHand::PointAt(engine::GameObject* target, engine::Vec2 worldOffset) {
  from = target ? target->Ref() : std::weak_ptr<engine::GameObject>();
  to.reset();
  offset = worldOffset;
  useWorldPoint = false;
  phase = 0;
}

void PointingHand::Sweep(engine::GameObject* a, engine::GameObject* b) {
  from = a ? a->Ref() : std::weak_ptr<engine::GameObject>();
  to = b ? b->Ref() : std::weak_ptr<engine::GameObject>();
  offset = {};
  useWorldPoint = false;
  phase = 0;
}

void PointingHand::PointAtWorld(engine::Vec2 world) {
  from.reset();
  to.reset();
  worldPoint = world;
  useWorldPoint = true;
}

void PointingHand::Clear() {
  from.reset();
  to.reset();
  useWorldPoint = false;
}

// Tells whether a target is set, not whether the picture shows: an inactive target hides the
// picture while this stays true.
bool PointingHand::IsPointing() const { return useWorldPoint || !from.expired(); }

bool PointingHand::ScreenPointOf(const engine::GameObject& o, engine::Vec2 worldOffset, engine::Vec2& out) {
  if (o.IsDestroyed() || !o.activeInHierarchy()) return false;
  if (auto* rt = engine::RectTransform::Of(o)) {
    out = rt->ScreenRect().Center();
    return true;
  }
  engine::Camera* camera = o.engine().mainCamera;
  if (!camera) return false;
  out = camera->WorldToScreen(o.transform.Position() + worldOffset);
  return true;
}

void PointingHand::LateUpdate() {
  engine::GameObject* visual = parts.visual;
  engine::Vec2 screen{};
  bool shown = false;
  const float dt = engine().time.unscaledDeltaTime;
  if (useWorldPoint) {
    if (engine::Camera* camera = engine().mainCamera) {
      screen = camera->WorldToScreen(worldPoint);
      shown = true;
    }
  } else if (auto a = from.lock()) {
    shown = ScreenPointOf(*a, offset, screen);
    if (auto b = to.lock(); shown && b) {
      engine::Vec2 end{};
      if (ScreenPointOf(*b, {}, end)) {
        // With the default 1 s sweep and 0.4 s rest, phase 0.25 gives an eased 0.16 of the way,
        // phases 1.0 to 1.4 hold at the end, and then the phase wraps to the start.
        phase = std::fmod(phase + dt, sweepSeconds + restSeconds);
        const float t = std::min(1.0f, phase / sweepSeconds);
        const float eased = t * t * (3 - 2 * t);
        screen = engine::Vec2::Lerp(screen, end, eased);
      }
    }
  }
  // Only the picture is switched, so this component keeps updating and can show it again when the
  // target returns.
  if (visual->activeSelf() != shown) visual->SetActive(shown);
  if (!shown) return;
  engine::GameObject* parent = gameObject().Parent();
  if (!parent) return;
  auto* rt = engine::RectTransform::Of(gameObject());
  if (!rt) return;
  engine::Vec2 local = engine::RectTransform::FrameOf(*parent).FromScreen(screen);
  // A gentle tap motion while it points at one place.
  if (to.expired()) {
    phase += dt;
    local.y += 12 * std::sin(phase * 6.0f);
  }
  rt->anchoredPosition = local;
}

}  // namespace purrlox
