/*
 * Grants the x5 boost in return for a watched video. Waking checks the wired parts, enabling plays
 * the opening motion, and the video button starts a rewarded ad whose result comes back later.
 * Only a successful result queues the grant on the main thread, where the boost, the picture, the
 * notices and the switch to the success popup follow in turn.
 */
#include "game/economy/x5_gold_popup.h"

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "game/ads/my_money.h"
#include "game/core/game_events.h"
#include "game/core/singletons.h"
#include "game/economy/gold_controller.h"
#include "game/economy/popup_motion.h"
#include "game/social/facebook_tracking.h"
#include "game/core/sound_controller.h"

namespace purrlox {

namespace {
constexpr const char* kBonusSound = "Bonus_Gold";
}

bool X5GoldPopup::HasParts() {
  return partsCheck.Check(*this, "X5GoldPopup",
                          {{"successPopup", parts.successPopup},
                           {"x5Button", parts.x5Button},
                           {"x5Image", parts.x5Image}});
}

// A popup that is not whole hides itself when it wakes.
void X5GoldPopup::Awake() {
  if (!HasParts()) gameObject().SetActive(false);
}

void X5GoldPopup::OnEnable() { PlayOpen(gameObject()); }

void X5GoldPopup::X5GoldWatchAds() {
  FacebookTracking::SendEvent(engine(), FacebookTracking::GOLD5_TAP);
  if (!myMoney) myMoney = MySingleton<MyMoney>::Instance(engine());
  engine::Engine* e = &engine();
  myMoney->ShowRewardAds([this, e, ref = gameObject().Ref()](bool success) {
    if (!success) return;
    // The engine pointer is captured apart from `this`, so queueing touches no member of a popup
    // that may be gone by now; the weak reference is tested first when the queued step runs.
    e->mainThread.Enqueue([this, ref] {
      auto o = ref.lock();
      if (!o || o->IsDestroyed()) return;
      Singleton<GoldController>::Instance(engine())->EnableX5Gold();
      // An empty x5Sprite leaves the picture as it was built.
      if (!x5Sprite.empty()) parts.x5Image->sprite = x5Sprite;
      FacebookTracking::SendEvent(engine(), FacebookTracking::AD5_DONE);
      Raise(WatchAdsEvent{});
      OnX5Taken();
      if (auto* sound = SoundController::instance(engine())) sound->PlaySFX(kBonusSound);
      parts.successPopup->SetActive(true);
      gameObject().SetActive(false);
    });
  });
}

void X5GoldPopup::Close() { CloseWithAnimation(gameObject()); }

}  // namespace purrlox
