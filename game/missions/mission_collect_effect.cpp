/*
 * Animates a burst of icons that scatter around a point and then fly one after another to a
 * counter. Both public effects go through Fly, which converts the screen points to the layer's own
 * units and builds one tween sequence per icon. Icons are pooled: being active marks one as in
 * flight, and the end of its sequence hides it and so frees it for TakeIcon.
 */
#include "game/missions/mission_collect_effect.h"

#include "engine/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace purrlox {

namespace {
// Where the pictures land around the burst point before they fly, in reference units.
constexpr float kScatter = 70;
constexpr float kStagger = 0.06f;  // seconds between two pictures leaving
}  // namespace

void MissionCollectEffect::CollectGoldEffect(engine::Vec2 from) { Fly(from, goldTarget, coinSprite); }
void MissionCollectEffect::CollectDiamondEffect(engine::Vec2 from) { Fly(from, gemTarget, gemSprite); }

int MissionCollectEffect::ActiveCount() const {
  int n = 0;
  for (auto* icon : icons) n += icon->activeSelf();
  return n;
}

engine::GameObject* MissionCollectEffect::TakeIcon(const std::string& sprite) {
  engine::GameObject* icon = nullptr;
  for (auto* o : icons)
    if (!o->activeSelf()) {
      icon = o;
      break;
    }
  // The pool grows only when every icon is flying: two overlapping claims of six pictures leave
  // twelve icons for later use.
  if (!icon) {
    icon = engine::CreateUiObject(gameObject().scene(), "collectIcon", &gameObject(), {iconSize, iconSize});
    auto* image = icon->AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->preserveAspect = true;
    icons.push_back(icon);
  }
  // Set on each take, because a reused icon may last have flown as the other currency.
  icon->GetComponent<engine::Image>()->sprite = sprite;
  icon->SetActive(true);
  return icon;
}

void MissionCollectEffect::Fly(engine::Vec2 from, const std::string& target, const std::string& sprite) {
  engine::GameObject* counter = gameObject().scene().Find(target);
  const engine::UiFrame frame = engine::RectTransform::FrameOf(gameObject());
  const engine::Vec2 start = frame.FromScreen(from);
  // Without its counter on screen the pictures rise and vanish where they burst.
  const engine::Vec2 end =
      counter ? frame.FromScreen(engine::RectTransform::FrameOf(*counter).ToScreen({0, 0})) : start + engine::Vec2{0, 200};
  auto& tweens = engine().tweens;
  auto& random = engine().random;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* icon = TakeIcon(sprite);
    auto* rt = engine::RectTransform::Of(*icon);
    // A tween still attached to a reused icon would keep writing the position and scale that are
    // reset below.
    tweens.KillTarget(icon);
    rt->anchoredPosition = start;
    icon->transform.localScale = {0.2f, 0.2f};
    const engine::Vec2 burst = start + engine::Vec2{random.Range(-kScatter, kScatter), random.Range(-kScatter, kScatter)};
    engine::Tween flight = tweens.Sequence();
    flight.Append(tweens.ToVec(icon, [rt] { return rt->anchoredPosition; }, [rt](engine::Vec2 p) { rt->anchoredPosition = p; },
                               burst, 0.2f)
                      .SetEase(engine::Ease::OutQuad));
    flight.Join(tweens.Scale(*icon, {1, 1}, 0.2f).SetEase(engine::Ease::OutBack));
    // The icons burst together but leave in turn: icon 0 at once, icon 5 after 0.3 s. With the
    // default flight time the last one lands at 0.2 + 0.3 + 0.6 = 1.1 s.
    flight.AppendInterval(kStagger * static_cast<float>(i));
    flight.Append(tweens.ToVec(icon, [rt] { return rt->anchoredPosition; }, [rt](engine::Vec2 p) { rt->anchoredPosition = p; },
                               end, flightTime)
                      .SetEase(engine::Ease::InQuad));
    flight.Join(tweens.Scale(*icon, {0.6f, 0.6f}, flightTime));
    std::weak_ptr<engine::GameObject> ref = icon->Ref();
    flight.OnComplete([ref] {
      if (auto o = ref.lock()) o->SetActive(false);
    });
  }
}

}  // namespace purrlox
