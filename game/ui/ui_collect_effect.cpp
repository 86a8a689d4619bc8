/*
 * Creates small images under this object, tweens each one along a bowed path to a counter and then
 * destroys it. The two collect calls find the counter's centre once and call PlayEffect for each
 * particle, which picks a random height, side and delay. Points stay in screen pixels until
 * PlayEffect converts them to this layer's own units. The delayed cleanup holds weak references,
 * since the particle or this object may be gone by then.
 */
#include "game/ui/ui_collect_effect.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "engine/scene/singleton.h"
#include "engine/tween/ease.h"
#include "engine/ui/component_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace purrlox {

namespace {
constexpr float kFlightSeconds = 0.75f;
constexpr float kUnitsPerWorldUnit = 100;  // arc heights are given in world units
}  // namespace

UICollectEffect* UICollectEffect::Instance(engine::Engine& e) { return engine::RememberedInstance<UICollectEffect>(e); }

void UICollectEffect::Awake() {
  engine::Engine& e = engine();
  if (UICollectEffect* other = engine::RememberedInstance<UICollectEffect>(e); other && other != this) {
    bSkipDestroy = true;
    e.scene.Destroy(&gameObject());
    return;
  }
  // A half-wired effect is not handed out: callers then skip the flight.
  if (!engine::CheckParts(*this, "UICollectEffect",
                          {{"goldTargetPosition", parts.goldTargetPosition},
                           {"diamondTargetPosition", parts.diamondTargetPosition}}))
    return;
  engine::Remember<UICollectEffect>(e, this);
}

// The remembered instance goes with its object, so only a duplicate has anything to skip.
void UICollectEffect::OnDestroy() {}

bool UICollectEffect::ArcsSideways(engine::Vec2 from, engine::Vec2 to) {
  // Screen y grows downwards; the angle is measured from the up direction.
  const engine::Vec2 d{to.x - from.x, from.y - to.y};
  // With x as the first argument, 0 degrees is straight up and 90 is to the right. From (100, 500)
  // to (200, 100) d is (100, 400), about 14 degrees, so the arc bows sideways; to (500, 400) it is
  // about 76 degrees and the arc bows vertically.
  const float angle = std::atan2(d.x, d.y) * 180 / 3.14159265f;
  return angle > -40 && angle < 40;
}

engine::Vec2 UICollectEffect::ScreenToLocal(engine::Vec2 screen) const {
  auto* rt = engine::RectTransform::Of(gameObject());
  if (!rt) return screen;
  return rt->Frame().FromScreen(screen);
}

engine::Vec2 UICollectEffect::TargetOf(const engine::GameObject& o) const {
  auto* rt = engine::RectTransform::Of(o);
  // A target without a rect transform sends the particles to the middle of the screen.
  if (!rt) return engine().screenSize * 0.5f;
  const engine::Rect r = rt->ScreenRect();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

void UICollectEffect::CollectGoldEffect(engine::Vec2 vstart) {
  const engine::Vec2 target = TargetOf(*parts.goldTargetPosition);
  for (int i = 0; i < totalGoldParticle; ++i) PlayEffect(gold, vstart, target);
}

void UICollectEffect::CollectDiamondEffect(engine::Vec2 vstart) {
  const engine::Vec2 target = TargetOf(*parts.diamondTargetPosition);
  for (int i = 0; i < totalGemParticle; ++i) PlayEffect(diamond, vstart, target);
}

void UICollectEffect::PlayEffect(const std::string& fxCollect, engine::Vec2 vstart, engine::Vec2 target) {
  engine::Engine& e = engine();
  engine::GameObject* o = engine::CreateUiObject(e.scene, "hello", &gameObject(), {particleSize, particleSize});
  auto* image = o->AddComponent<engine::Image>();
  image->sprite = fxCollect;
  image->preserveAspect = true;
  image->raycastTarget = false;
  auto* rt = engine::RectTransform::Of(*o);
  // Positions are from the effect layer's centre (its pivot), as its frame reports them.
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  const engine::Vec2 from = ScreenToLocal(vstart), to = ScreenToLocal(target);
  // Placed before the tween is made, because its delay can hold the particle still for up to 0.35
  // s at this spot.
  rt->anchoredPosition = from;

  // Gives an arc 75 to 200 units high; an even r below flips it to the other side.
  float jump = e.random.Range(0.75f, 2.0f) * kUnitsPerWorldUnit;
  const int r = e.random.Range(0, 10);
  const float delay = e.random.Range(0.0f, 0.35f);
  if (r % 2 == 0) jump = -jump;
  // Takes the screen points and not the local ones, as the angle test expects y to grow downwards.
  const bool sideways = ArcsSideways(vstart, target);
  ++inFlight;
  e.tweens
      .To(o, [] { return 0.0f; },
          [rt, from, to, jump, sideways](float t) {
            engine::Vec2 p = from + (to - from) * t;
            // The factor 4t(1 - t) is 0 at both ends and 1 halfway, so the path still starts and
            // ends exactly on its points. A jump of 120 lifts by 90 at t = 0.25 and by 120 at t =
            // 0.5.
            const float lift = jump * 4 * t * (1 - t);
            if (sideways) p.x += lift; else p.y += lift;
            rt->anchoredPosition = p;
          },
          1, kFlightSeconds)
      .SetDelay(delay)
      .SetEase(engine::Ease::Linear);
  std::weak_ptr<engine::GameObject> ref = o->Ref();
  engine::ComponentRef<UICollectEffect> self = this;
  // Counts the same delay as the flight, so the particle rests on the counter for 0.3 s after its
  // 0.75 s flight.
  e.tweens.DelayedCall(delay + 1.05f, [&e, ref, self] {
    // Lowered even when the particle was destroyed earlier, so the count cannot stay too high.
    if (UICollectEffect* s = self.get()) --s->inFlight;
    if (auto held = ref.lock(); held && !held->IsDestroyed()) e.scene.Destroy(held.get());
  });
}

}  // namespace purrlox
