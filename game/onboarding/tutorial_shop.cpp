/*
 * Runs the shop tutorial as a sequence of stages. Unlocking the chosen cat level starts stage 1;
 * after that each awaited press or purchase takes the lift off one control, raises the next above
 * the mask and moves stage on, while presses out of turn are ignored. The finished flag is written
 * at the purchase, before the windows are closed, so the closing stages depend on tutStart and
 * stage instead. FinishTutorial clears up from whichever stage was reached, and CurrentExpect
 * translates the stage into the button to press.
 */
#include "game/onboarding/tutorial_shop.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/core/service_center.h"
#include "game/economy/booster_item.h"
#include "game/onboarding/feature_highlight.h"
#include "game/onboarding/hint_system.h"
#include "game/onboarding/pointing_hand.h"
#include "game/onboarding/ui_lift.h"
#include "game/persistence/data_key.h"
#include "game/persistence/player_data.h"
#include "game/persistence/save_data.h"
#include "game/persistence/settings_keys.h"
#include "game/social/facebook_tracking.h"

namespace purrlox {

namespace {
constexpr int kHighestWithoutTutorial = 5;
// Ignores null, because the shop's controls are optional.
void Usable(engine::Button* b, bool usable) {
  if (b) b->interactable = usable;
}
}  // namespace

void TutorialShop::Awake() {
  engine::CheckParts(*this, "TutorialShop",
                     {{"mask", parts.mask},
                      {"maskCanvas", parts.maskCanvas},
                      {"hand0", parts.hand0},
                      {"hand1", parts.hand1},
                      {"hand2", parts.hand2},
                      {"hand3", parts.hand3},
                      {"dialog", parts.dialog},
                      {"hintSystem", parts.hintSystem}});
}

bool TutorialShop::isFinish() const { return SaveData::IsTutorialDone(engine(), 3); }

void TutorialShop::Start() {
  // With a highest cat of 6 nothing is subscribed and the tutorial cannot start; with 5 it waits
  // for level 6, the default of levelCatTutorial.
  if (SaveData::HighestCatUnlock(engine()) > kHighestWithoutTutorial) return;
  SubscribeEvents<BuyBoosterEvent, MMUnlockCatEvent>();
  subscribed = true;
  if (auto* data = GetService<DataService>(*this)) playerData = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  Usable(shopButton, true);
  Usable(closeButton, true);
  // The booster tab stays locked until the tutorial starts and opens it.
  Usable(shopOtherTitle, false);
}

void TutorialShop::OnDisable() {
  if (subscribed) UnsubscribeEvents<BuyBoosterEvent, MMUnlockCatEvent>();
  subscribed = false;
}

// The order passed is never above that of the control lifted with it: 101 with 101 for the shop
// button, 107 with 109 for the booster tab.
void TutorialShop::SetMask(int order) {
  parts.mask->SetActive(true);
  parts.maskCanvas->sortingOrder = order;
}

void TutorialShop::OnMMEvent(const MMUnlockCatEvent& e) {
  engine::Debug::Log("Unlock cat : Tutorial shop");
  // The level has to match exactly, so unlocking level 7 does not start the tutorial when 6 is
  // set.
  if (e.newLevel != levelCatTutorial || isFinish()) return;
  engine::Debug::Log("pass condition");
  parts.hand0->SetActive(true);
  SetMask(101);
  if (shopButton) {
    LiftControl(shopButton->gameObject(), 101);
    shopButton->gameObject().SetActive(true);
  }
  tutStart = true;
  stage = 1;
  // The shop cannot be left by this button until AskToCloseShop enables it again after the
  // purchase.
  Usable(closeButton, false);
  Usable(shopCatTitle, false);
  Usable(shopOtherTitle, true);
  // The list stays still under the mask, which takes every touch but the lifted control's.
  StartCoroutine(DisableHintLater());
  engine::Debug::Log("pass4");
}

engine::Routine TutorialShop::DisableHintLater() {
  co_await engine::Wait(0.1);
  DisableHint();
}

void TutorialShop::DisableHint() {
  parts.hintSystem->SkillHint();
  parts.hintSystem->canHint = false;
}

void TutorialShop::Step2() {
  // The shop button can be pressed at other times too; only the press awaited in stage 1 counts.
  if (!tutStart || isFinish() || stage != 1) return;
  if (shopButton) RemoveLift(shopButton->gameObject());
  if (shopOtherTitle) LiftControl(shopOtherTitle->gameObject(), 109);
  SetMask(107);
  parts.hand0->SetActive(false);
  parts.hand1->SetActive(true);
  parts.dialog->SetActive(true);
  stage = 2;
  FacebookTracking::SendEvent(engine(), FacebookTracking::TU_2_1_DONE);
}

void TutorialShop::TurnOffDialog() {
  parts.dialog->SetActive(false);
  FacebookTracking::SendEvent(engine(), FacebookTracking::TU_2_2_DONE);
}

void TutorialShop::Step3() {
  if (!tutStart || isFinish() || stage != 2) return;
  if (shopOtherTitle) RemoveLift(shopOtherTitle->gameObject());
  SetMask(107);
  parts.hand1->SetActive(false);
  parts.hand2->SetActive(true);
  parts.dialog->SetActive(false);
  stage = 3;
  FacebookTracking::SendEvent(engine(), FacebookTracking::TU_2_3_DONE);
  StartCoroutine(LiftRowLater());
}

engine::Routine TutorialShop::LiftRowLater() {
  co_await engine::Wait(0.1);
  engine::GameObject* row = FirstBoosterRow();
  // The stage is tested again after the wait. If the purchase came in between, its handler has
  // already taken the row's lift off, and a lift added now would stay until the end.
  if (!row || stage != 3) co_return;
  LiftControl(*row, 107);
  auto* item = row->GetComponent<BoosterItem>();
  // A row without a buy button is pointed at as a whole.
  if (auto* hand = parts.hand2->GetComponent<PointingHand>())
    hand->PointAt(item && item->parts.buyButton ? &item->parts.buyButton->gameObject() : row);
}

engine::GameObject* TutorialShop::FirstBoosterRow() const {
  if (!shopOtherContent || shopOtherContent->Children().empty()) return nullptr;
  return shopOtherContent->Children().front();
}

void TutorialShop::OnMMEvent(const BuyBoosterEvent&) {
  if (!tutStart) return;
  parts.hand2->SetActive(false);
  parts.hand3->SetActive(true);
  if (engine::GameObject* row = FirstBoosterRow()) RemoveLift(*row);
  // From here isFinish() is true, so the tutorial counts as done even if the shop is never closed.
  // The two closing handlers therefore test tutStart and not isFinish().
  engine().settings.SetInt(PrefKey::Tutorial(3), 1);
  FacebookTracking::SendEvent(engine(), FacebookTracking::TU_2_4_DONE);
  // A second purchase must not send the sequence back to the closing of the booster window.
  UnsubscribeEvents<BuyBoosterEvent>();
  // The booster window lies over the shop: it is closed first, then the shop.
  if (boosterCloseButton && boosterCloseButton->gameObject().activeInHierarchy()) {
    LiftControl(boosterCloseButton->gameObject(), 110);
    if (auto* hand = parts.hand3->GetComponent<PointingHand>()) hand->PointAt(&boosterCloseButton->gameObject());
    stage = 4;
  } else {
    AskToCloseShop();
  }
}

void TutorialShop::BoosterWindowClosed() {
  // Stage 4 is entered only if the booster window was open at the purchase; otherwise the sequence
  // went straight to stage 5.
  if (!tutStart || stage != 4) return;
  if (boosterCloseButton) RemoveLift(boosterCloseButton->gameObject());
  AskToCloseShop();
}

void TutorialShop::AskToCloseShop() {
  if (closeButton) {
    LiftControl(closeButton->gameObject(), 110);
    closeButton->interactable = true;
    if (auto* hand = parts.hand3->GetComponent<PointingHand>()) hand->PointAt(&closeButton->gameObject());
  }
  // Set even when there is no close button; CurrentExpect then answers Wait.
  stage = 5;
}

void TutorialShop::FinishTutorial() {
  if (!tutStart) return;
  for (engine::GameObject* o : {parts.mask, parts.hand3, parts.hand0, parts.hand1, parts.hand2, parts.dialog})
    o->SetActive(false);
  UnsubscribeEvents<BuyBoosterEvent>();
  engine::Engine& e = engine();
  // The key makes the room highlight a one-time event, even if UnlockRoom was already set by
  // something else.
  if (e.settings.GetInt(PrefKey::UnlockRoom, 0) == 0) {
    if (auto* highlight = FeatureHighlight::instance(e)) highlight->UnlockRoom();
    e.settings.SetInt(PrefKey::UnlockRoom, 1);
  }
  // The player may finish from any stage, so each of the four buttons is cleared, not just the
  // last one lifted.
  if (closeButton) RemoveLift(closeButton->gameObject());
  if (boosterCloseButton) RemoveLift(boosterCloseButton->gameObject());
  if (shopOtherTitle) RemoveLift(shopOtherTitle->gameObject());
  if (shopButton) RemoveLift(shopButton->gameObject());
  tutStart = false;
  stage = 0;
  Usable(shopButton, true);
  Usable(shopCatTitle, true);
  // The core tutorial keeps hints off until it ends, so they come back here only if tutorial 2 is
  // done.
  if (SaveData::IsTutorialDone(e, 2)) parts.hintSystem->canHint = true;
  FacebookTracking::SendEvent(engine(), FacebookTracking::TU_2_5_DONE);
}

TutorialExpect TutorialShop::CurrentExpect() const {
  using Kind = TutorialExpect::Kind;
  if (!tutStart) return {};
  auto press = [](engine::Button* b) -> TutorialExpect {
    // A missing or locked button becomes a wait, so the hands never ask for a press that cannot
    // work.
    if (!b || !b->IsInteractable()) return {Kind::Wait, "", ""};
    return {Kind::Press, b->gameObject().name, ""};
  };
  switch (stage) {
    case 1:
      return press(shopButton);
    case 2:
      return press(shopOtherTitle);
    case 3: {
      engine::GameObject* row = FirstBoosterRow();
      auto* item = row ? row->GetComponent<BoosterItem>() : nullptr;
      return press(item ? item->parts.buyButton : nullptr);
    }
    case 4:
      return press(boosterCloseButton);
    case 5:
      return press(closeButton);
  }
  return {Kind::Wait, "", ""};
}

}  // namespace purrlox
