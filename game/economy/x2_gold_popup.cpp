/*
 * Shows the time left on the doubled gold every frame and turns the boost on for a watched video
 * or for gems. Both ways go through GrantBought, which sets a flag that the closing step reads to
 * show the success popup. The video path grants on the main thread and closes the popup itself,
 * while the gem path leaves it open. Both fetch the records again before granting.
 */
#include "game/economy/x2_gold_popup.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/my_money.h"
#include "game/core/game_events.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/economy/gold_controller.h"
#include "game/economy/popup_motion.h"
#include "game/persistence/data_key.h"
#include "game/persistence/gold_boost_data.h"
#include "game/persistence/player_data.h"
#include "game/social/facebook_tracking.h"
#include "game/core/sound_controller.h"

namespace purrlox {

namespace {
constexpr const char* kBonusSound = "Bonus_Gold";
constexpr float kDimmed = 0.6f;

void SetAlpha(engine::Button* b, float alpha) {
  if (auto* image = b->gameObject().GetComponent<engine::Image>()) image->color.a = alpha;
}
}  // namespace

// Looks up only what is still missing, so a call after a failed lookup tries again. GrantBought
// dereferences the controller unchecked, so its callers need a true result first.
bool X2GoldPopup::FetchData() {
  auto* data = GetService<DataService>(*this);
  if (data) {
    if (!goldX2Data) goldX2Data = data->GetSingleData<GoldX2Data>(DataKey::X2DATA);
    if (!playerData) playerData = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  }
  if (!goldController) goldController = Singleton<GoldController>::Instance(engine());
  return goldX2Data && playerData && goldController;
}

bool X2GoldPopup::HasParts() {
  return partsCheck.Check(*this, "X2GoldPopup",
                          {{"timeText", parts.timeText},
                           {"processBarCustom", parts.processBarCustom},
                           {"gemButton", parts.gemButton},
                           {"x2Button", parts.x2Button},
                           {"successPopup", parts.successPopup},
                           {"x2Image", parts.x2Image}});
}

// A popup that is not whole hides itself when it wakes.
void X2GoldPopup::Awake() {
  if (!HasParts()) gameObject().SetActive(false);
}

void X2GoldPopup::OnEnable() {
  FetchData();
  PlayOpen(gameObject());
  const bool canPay = playerData && playerData->Gem > 2;
  SetAlpha(parts.gemButton, canPay ? 1 : kDimmed);
  parts.gemButton->interactable = canPay;
  // Each opening starts without a purchase, so closing it with nothing bought shows no success
  // popup.
  isWatchedAd = false;
  if (notEnoughGold) FacebookTracking::SendEvent(engine(), "NOT_E_COIN_POPUP_Showed");
  SetProgress();
}

void X2GoldPopup::Update() { SetProgress(); }

void X2GoldPopup::SetProgress() {
  if (!goldX2Data) return;
  const float left = goldX2Data->currentCoolDown;
  GoldController::FormatCoolDown(left, parts.timeText->text);
  // A zero maxTime gives an empty bar instead of a division by zero; 30 left of 120 fills it to
  // 0.25.
  parts.processBarCustom->fillAmount = goldX2Data->maxTime > 0 ? left / goldX2Data->maxTime : 0;
  parts.gemButton->interactable = std::trunc(left) <= kGemGrantLimit;
}

void X2GoldPopup::GrantBought() {
  goldController->EnableX2Gold();
  SetProgress();
  if (!x2Sprite.empty()) parts.x2Image->sprite = x2Sprite;
  // Set for gem purchases too, despite its name, so closing after either kind shows the success
  // popup.
  isWatchedAd = true;
}

void X2GoldPopup::WatchAds() {
  FacebookTracking::SendEvent(engine(), notEnoughGold ? "NOT_E_COIN_POPUP_Ad" : FacebookTracking::GOLD2_TAP);
  if (!myMoney) myMoney = MySingleton<MyMoney>::Instance(engine());
  engine::Engine* e = &engine();
  // The popup may be destroyed while the video plays, so a weak reference travels with the
  // callback and `this` is used only after it locks.
  myMoney->ShowRewardAds([this, e, ref = gameObject().Ref()](bool success) {
    if (!success) {
      engine::Debug::Log("Watch ad fail");
      return;
    }
    engine::Debug::Log("Watch ad success");
    e->mainThread.Enqueue([this, ref] {
      auto o = ref.lock();
      if (!o || o->IsDestroyed() || !FetchData()) return;
      GrantBought();
      Raise(WatchAdsEvent{});
      Raise(Usex2Event{});
      FacebookTracking::SendEvent(engine(), FacebookTracking::AD2_DONE);
      ClosePopup();
    });
  });
  // Runs once the video is requested, without waiting for its result; closing the popup runs it
  // again.
  OnX2StepDone();
}

void X2GoldPopup::UseDiamond() {
  if (FetchData() && playerData->Gem > 2) {
    GrantBought();
    playerData->Gem -= goldX2Data->diamondCost;
    Raise(MMGemChangeEvent(playerData->Gem));
    Raise(Usex2Event{});
    FacebookTracking::SendEvent(engine(), notEnoughGold ? "NOT_E_COIN_POPUP_Gem" : FacebookTracking::DIAMOND_FOR_X2);
  }
  // Runs whether or not the gems were enough.
  OnX2StepDone();
}

void X2GoldPopup::ClosePopup() {
  Openx2Effect();
  CloseWithAnimation(gameObject());
}

void X2GoldPopup::Openx2Effect() {
  if (isWatchedAd) {
    parts.successPopup->SetActive(true);
    if (auto* sound = SoundController::instance(engine())) sound->PlaySFX(kBonusSound);
  }
  OnX2StepDone();
  if (notEnoughGold) FacebookTracking::SendEvent(engine(), "NOT_E_COIN_POPUP_Exit");
}

}  // namespace purrlox
