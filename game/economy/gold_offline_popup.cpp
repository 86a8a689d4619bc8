/*
 * Offers the player the gold earned offline and pays it by one of three routes: plain, doubled
 * after a video, or tripled for gems. Setup stores the amount in currentValue, and payments are
 * worked out from that field, not from the label. The plain route pays and closes at once, while
 * both bonus routes end in GoldIncreaseByTime, which animates the label and then closes.
 */
#include "game/economy/gold_offline_popup.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/my_money.h"
#include "game/core/game_events.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/economy/checking_gold_offline.h"
#include "game/economy/gold_controller.h"
#include "game/economy/popup_motion.h"
#include "game/config/template_list.h"
#include "game/persistence/data_key.h"
#include "game/persistence/player_data.h"
#include "game/social/facebook_tracking.h"

namespace purrlox {

namespace {
constexpr int kCountSteps = 10;
constexpr float kCountStepTime = 0.05f;
constexpr float kEffectDelay = 0.5f;

std::string ShortForm(TemplateList* list, double v) {
  return list ? list->ParseToStringNoDecimal(v) : std::to_string(std::llround(v));
}
}  // namespace

void GoldOfflinePopup::FetchData() {
  if (playerData) return;
  if (auto* data = GetService<DataService>(*this)) playerData = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
}

bool GoldOfflinePopup::HasParts() {
  return partsCheck.Check(*this, "GoldOfflinePopup",
                          {{"valueText", parts.valueText},
                           {"exitButton", parts.exitButton},
                           {"x2Btn", parts.x2Btn},
                           {"x3Btn", parts.x3Btn},
                           {"effect", parts.effect},
                           {"checkingGoldOffline", parts.checkingGoldOffline}});
}

// A popup that is not whole hides itself when it wakes.
void GoldOfflinePopup::Awake() {
  if (!HasParts()) gameObject().SetActive(false);
}

void GoldOfflinePopup::OnEnable() {
  FetchData();
  PlayOpen(gameObject());
  // A collect leaves both bonus buttons disabled, so each showing turns them back on and hides the
  // plain one again.
  SetBonusButtons(true);
  parts.exitButton->gameObject().SetActive(false);
  StartCoroutine("ShowExitLater", ShowExitLater());
}

engine::Routine GoldOfflinePopup::ShowExitLater() {
  co_await engine::WaitRealtime(kExitDelay);
  parts.exitButton->gameObject().SetActive(true);
}

void GoldOfflinePopup::SetBonusButtons(bool interactable) {
  parts.x2Btn->interactable = interactable;
  parts.x3Btn->interactable = interactable;
}

void GoldOfflinePopup::MarkReceived() {
  parts.checkingGoldOffline->isRecieveGold = true;
}

void GoldOfflinePopup::ShowEffect(float delay) {
  // The call belongs to the engine's tweens, not to this popup, so it can still fire after the
  // popup has closed. The weak reference covers a burst destroyed during the delay.
  engine().tweens.DelayedCall(delay, [ref = parts.effect->Ref()] {
    if (auto o = ref.lock(); o && !o->IsDestroyed()) o->SetActive(true);
  });
}

void GoldOfflinePopup::Setup(double value) {
  if (!HasParts()) return;
  currentValue = value;
  TemplateList* list = nullptr;
  if (auto* data = GetService<DataService>(*this)) list = data->GetSingleData<TemplateList>(DataKey::TEMPLATE);
  parts.valueText->text = ShortForm(list, value);
  // Undoes the 1.2 scale that a count cut short would leave on the label.
  parts.valueText->gameObject().transform.localScale = {1, 1};
}

void GoldOfflinePopup::AddGoldClose() {
  Singleton<GoldController>::Instance(engine())->AddGold(currentValue);
  ShowEffect(0);
  FacebookTracking::SendEvent(engine(), FacebookTracking::OFFEARN_EXIT_TAP);
  MarkReceived();
  // Collecting closes the popup, so the amount cannot be collected twice.
  SetBonusButtons(false);
  Close();
}

void GoldOfflinePopup::WatchAdsToX2() {
  MarkReceived();
  FacebookTracking::SendEvent(engine(), FacebookTracking::OFFEARN_AD_TAP);
  if (!myMoney) myMoney = MySingleton<MyMoney>::Instance(engine());
  engine::Engine* e = &engine();
  myMoney->ShowRewardAds([this, e, ref = gameObject().Ref()](bool success) {
    // A failed video leaves the bonus buttons enabled, so the player can try again or pick another
    // option.
    if (!success) return;
    // The rest touches scene objects, so it is queued for the main thread. By then the popup may
    // be destroyed or closed by the plain collect, and nothing more is paid. The engine pointer is
    // taken beforehand because engine() needs a living `this`.
    e->mainThread.Enqueue([this, ref] {
      auto o = ref.lock();
      if (!o || o->IsDestroyed() || !o->activeInHierarchy()) return;
      SetBonusButtons(false);
      FacebookTracking::SendEvent(engine(), FacebookTracking::OFFEARN_AD_DONE);
      Raise(MMGoldChangeEvent(Singleton<GoldController>::Instance(engine())->GetGold()));
      StartCoroutine("GoldIncreaseByTime", GoldIncreaseByTime(2 * currentValue, currentValue, true));
    });
  });
}

void GoldOfflinePopup::SpendDiamondToX3() {
  FetchData();
  // With fewer than 5 gems nothing changes. With 12 gems and an amount of 1000, the player gets
  // 3000 gold and keeps 7 gems.
  if (!playerData || playerData->Gem < kTripleGemCost) return;
  MarkReceived();
  auto* wallet = Singleton<GoldController>::Instance(engine());
  wallet->AddGold(3 * currentValue);
  playerData->Gem -= kTripleGemCost;
  FacebookTracking::SendEvent(engine(), FacebookTracking::OFFEARN_DIAMOND_TAP);
  SetBonusButtons(false);
  Raise(MMGemChangeEvent(playerData->Gem));
  Raise(MMGoldChangeEvent(wallet->GetGold()));
  StartCoroutine("GoldIncreaseByTime", GoldIncreaseByTime(3 * currentValue, currentValue, false));
}

engine::Routine GoldOfflinePopup::GoldIncreaseByTime(double target, double current, bool payDouble) {
  TemplateList* list = nullptr;
  if (auto* data = GetService<DataService>(*this)) list = data->GetSingleData<TemplateList>(DataKey::TEMPLATE);
  // Paid before the first wait, so the gold does not depend on the count running to its end.
  if (payDouble) Singleton<GoldController>::Instance(engine())->AddGold(2 * currentValue);
  // For an amount of 1000, doubling gives a step of 100 and tripling one of 200. A zero amount
  // gives a step of 0, which skips the loop and goes straight to the closing part.
  const double step = (target - current) / kCountSteps;
  engine::Debug::Log("target : " + std::to_string(target) + " current : " + std::to_string(current) +
                     " goldAdd : " + std::to_string(step));
  engine::GameObject& label = parts.valueText->gameObject();
  engine().tweens.Scale(label, {1.2f, 1.2f}, 0.15f);
  double shown = current;
  // A zero or unmeasurable step would never reach the target.
  while (step > 0 && shown < target) {
    co_await engine::Wait(kCountStepTime);
    shown += step;
    parts.valueText->text = ShortForm(list, shown);
  }
  engine().tweens.Scale(label, {1, 1}, 0.1f);
  // Adding a fractional step repeatedly can overshoot slightly, so the target itself is written as
  // the last number.
  parts.valueText->text = ShortForm(list, target);
  MarkReceived();
  ShowEffect(kEffectDelay);
  Close();
}

void GoldOfflinePopup::Close() { CloseWithAnimation(gameObject()); }

}  // namespace purrlox
