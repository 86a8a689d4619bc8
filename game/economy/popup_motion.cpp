/*
 * Scales a popup between 0.8 and full size with the engine's tweens. Each motion first kills the
 * tweens already running on that popup, so an opening and a closing do not drive its scale
 * together.
 */
#include "game/economy/popup_motion.h"

#include "engine/engine.h"

namespace purrlox {

namespace {
constexpr float kStartScale = 0.8f;
constexpr float kOpenTime = 0.2f;
constexpr float kCloseTime = 0.15f;
}  // namespace

void PlayOpen(engine::GameObject& popup) {
  engine::Engine& e = popup.scene().engine();
  e.tweens.KillTarget(&popup);
  popup.transform.localScale = {kStartScale, kStartScale};
  e.tweens.Scale(popup, {1, 1}, kOpenTime).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void CloseWithAnimation(engine::GameObject& popup) {
  if (!popup.activeSelf()) return;
  engine::Engine& e = popup.scene().engine();
  e.tweens.KillTarget(&popup);
  e.tweens.Scale(popup, {kStartScale, kStartScale}, kCloseTime)
      .SetUpdate(true)
      .OnComplete([ref = popup.Ref()] {
        // The popup may be destroyed during the 0.15 seconds of the shrink, so the callback holds
        // a weak reference.
        auto o = ref.lock();
        if (!o || o->IsDestroyed()) return;
        o->SetActive(false);
        o->transform.localScale = {1, 1};
      });
}

}  // namespace purrlox
