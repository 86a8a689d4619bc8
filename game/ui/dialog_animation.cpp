/*
 * Each time the object is enabled it is put at startX with its bubble shrunk to nothing, and
 * MoveIn then tweens x to 0 over half a second. The bubble's growth is a separate delayed call
 * timed to the end of that slide.
 */
#include "game/ui/dialog_animation.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"

namespace purrlox {

void DialogAnimation::Awake() {
  engine::CheckParts(*this, "DialogAnimation", {{"dialog", parts.dialog}, {"character", parts.character}});
}

void DialogAnimation::OnEnable() {
  root = &gameObject();
  if (auto* rt = engine::RectTransform::Of(*root)) rt->anchoredPosition.x = startX;
  parts.dialog->transform.localScale = {0, 0};
  MoveIn();
}

void DialogAnimation::MoveIn() {
  engine::Engine& e = engine();
  // Before it is first shown there is nothing to slide.
  if (!isActiveAndEnabled()) return;
  auto* rt = engine::RectTransform::Of(*root);
  if (!rt) return;
  // Ends a slide still running on root, so that two tweens never write x at the same time.
  e.tweens.KillTarget(root);
  e.tweens
      .To(root, [rt] { return rt->anchoredPosition.x; }, [rt](float x) { rt->anchoredPosition.x = x; }, 0, 0.5f)
      .SetEase(engine::Ease::OutBack);
  // The call fires half a second later, when the bubble may be gone, so it holds a weak reference
  // and checks it first.
  std::weak_ptr<engine::GameObject> bubble = parts.dialog->Ref();
  e.tweens.DelayedCall(0.5f, [&e, bubble] {
    auto held = bubble.lock();
    if (!held || held->IsDestroyed()) return;
    e.tweens.Scale(*held, {1, 1}, 0.2f).SetEase(engine::Ease::OutBack);
    e.tweens.Rotate(*held, 0, 0.2f).SetEase(engine::Ease::OutBack);
  }, true);
}

void DialogAnimation::MoveOut() { gameObject().SetActive(false); }

}  // namespace purrlox
