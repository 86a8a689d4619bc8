/*
 * Introduces unlocked features one at a time. An Unlock method leads to Start, which runs the
 * feature or queues it; Highlight moves the button to the anchor, holds it there and flies it
 * home, Focus marks it when it lands, OpenDialog explains it, and a Finish method saves the result
 * and calls RunPending for the next one. Three fields hold the state: running is the key of the
 * feature being introduced, flying is true from Start until Focus, and pending holds those that
 * wait. Nothing starts before tutorial 2 is done.
 */
#include "game/onboarding/feature_highlight.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "engine/scene/singleton.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/singletons.h"
#include "game/onboarding/hint_system.h"
#include "game/onboarding/ui_lift.h"
#include "game/persistence/save_data.h"
#include "game/social/facebook_tracking.h"
#include "game/core/language_table.h"
#include "game/core/service_extension.h"

namespace purrlox {

namespace {
// These keys are stored in running and compared with literals in the Finish methods, so both must
// change together.
const char* FeatureKey(HighlightFeature f) {
  switch (f) {
    case HighlightFeature::Shop: return "shop";
    case HighlightFeature::X2: return "goldX2";
    case HighlightFeature::Mission: return "mission";
    case HighlightFeature::Room: return "room";
  }
  return "";
}
TextName FeatureText(HighlightFeature f) {
  switch (f) {
    case HighlightFeature::Shop: return TextName::shop;
    case HighlightFeature::X2: return TextName::goldX2;
    case HighlightFeature::Mission: return TextName::mission;
    case HighlightFeature::Room: return TextName::room;
  }
  return TextName::shop;
}
// Null objects and objects without a button are passed over, so callers need not check optional
// buttons.
void SetUsable(engine::GameObject* o, bool usable) {
  if (!o) return;
  if (auto* b = o->GetComponent<engine::Button>()) b->interactable = usable;
}
// The screen point at the middle of an interface element or a world object.
engine::Vec2 ScreenCentre(const engine::GameObject& o) {
  if (auto* rt = engine::RectTransform::Of(o)) return rt->ScreenRect().Center();
  return {};
}
}  // namespace

FeatureHighlight* FeatureHighlight::instance(engine::Engine& e) { return engine::RememberedInstance<FeatureHighlight>(e); }

void FeatureHighlight::Awake() {
  if (FeatureHighlight* other = instance(engine()); other && other != this) {
    // A second instance removes its whole object and leaves the remembered one in place.
    engine().scene.Destroy(&gameObject());
    return;
  }
  engine::Remember<FeatureHighlight>(engine(), this);
  engine::CheckParts(*this, "FeatureHighlight",
                     {{"featureName", parts.featureName},
                      {"anchor", parts.anchor},
                      {"effect", parts.effect},
                      {"shopFocus", parts.shopFocus},
                      {"X2Focus", parts.X2Focus},
                      {"missionFocus", parts.missionFocus},
                      {"roomFocus", parts.roomFocus},
                      {"shopDialogTut", parts.shopDialogTut},
                      {"X2DialogTut", parts.X2DialogTut},
                      {"missionDialogTut", parts.missionDialogTut},
                      {"bgpopup", parts.bgpopup},
                      {"featureHighlightPopup", parts.featureHighlightPopup},
                      {"highlightImage", parts.highlightImage},
                      {"hintSystem", parts.hintSystem}});
}

void FeatureHighlight::OnDestroy() {
  // Only the remembered instance clears the entry; the destruction of a duplicate must not make
  // the first one unreachable.
  if (instance(engine()) == this) engine::Remember<FeatureHighlight>(engine(), nullptr);
}

// Null when the button is not wired; Start and Highlight both test for it.
engine::GameObject* FeatureHighlight::ButtonOf(HighlightFeature f) const {
  switch (f) {
    case HighlightFeature::Shop: return shopBtn;
    case HighlightFeature::X2: return goldX2Btn;
    case HighlightFeature::Mission: return missionBtn;
    case HighlightFeature::Room: return roomBtn;
  }
  return nullptr;
}

void FeatureHighlight::UnlockShop() { Start(HighlightFeature::Shop); }
void FeatureHighlight::UnlockGoldX2() { Start(HighlightFeature::X2); }
void FeatureHighlight::UnlockMission() {
  if (!enabled()) return;
  // The room mark goes off at once, even when the mission highlight then has to wait in the queue.
  parts.roomFocus->SetActive(false);
  Start(HighlightFeature::Mission);
}
void FeatureHighlight::UnlockRoom() { Start(HighlightFeature::Room); }

void FeatureHighlight::RunPending() {
  // The same conditions make Start queue a feature, so testing them here keeps an entry from being
  // taken out and put back at the end. The queue is not polled: waiting features need a further
  // call once the way is free.
  if (pending.empty() || flying || !running.empty() || !SaveData::IsTutorialDone(engine(), 2)) return;
  HighlightFeature next = pending.front();
  pending.erase(pending.begin());
  Start(next);
}

void FeatureHighlight::Start(HighlightFeature feature) {
  if (!enabled()) return;
  // Without a button there is nothing to fly, so the feature is dropped rather than queued.
  if (!ButtonOf(feature)) {
    engine::Debug::Log(std::string("highlight skipped, no button for ") + FeatureKey(feature));
    return;
  }
  if (!SaveData::IsTutorialDone(engine(), 2) || flying || !running.empty()) {
    engine::Debug::Log(std::string("highlight waits: ") + FeatureKey(feature));
    pending.push_back(feature);
    return;
  }
  parts.featureHighlightPopup->SetActive(true);
  parts.highlightImage->SetEnabled(true);
  // Both fields are set before the coroutine starts, so another Unlock call in the same frame is
  // queued.
  flying = true;
  running = FeatureKey(feature);
  StartCoroutine(Highlight(feature));
}

engine::Routine FeatureHighlight::Highlight(HighlightFeature feature) {
  co_await engine::EndOfFrame();
  engine::GameObject* button = ButtonOf(feature);
  if (!button || button->IsDestroyed()) {
    flying = false;
    co_return;
  }
  SetHints(false);
  // The buttons are off during the introduction; the introduced one comes back when its return
  // flight starts, the rest in Focus.
  DisableButtons();
  parts.featureName->text = Singleton<LanguageTable>::Instance(engine())->GetText(FeatureText(feature));
  UpdateFont(*this, *parts.featureName);
  parts.bgpopup->SetActive(true);
  if (feature == HighlightFeature::Room) {
    if (mainUIAnimator) mainUIAnimator->SetEnabled(false);
    SetUsable(roomBtn, false);
  }
  // The button's own place, then the centre: both as offsets of its layout place.
  const engine::Vec2 home = button->transform.localPosition;
  if (button->Parent()) {
    const engine::UiFrame frame = engine::RectTransform::FrameOf(*button->Parent());
    // Both points are converted into the parent's frame, so the difference can be added to
    // localPosition. A button at (300, -100) and an anchor at (0, 0) there give (-300, 100); a
    // home of (20, 0) becomes (-280, 100).
    const engine::Vec2 delta = frame.FromScreen(ScreenCentre(*parts.anchor)) - frame.FromScreen(ScreenCentre(*button));
    button->transform.localPosition = home + delta;
  }
  button->SetActive(true);
  LiftControl(*button, kLiftOrder);
  co_await engine::Wait(2);
  // The mission button snaps back almost at once, while the others take the full 1.
  const float back = feature == HighlightFeature::Mission ? 0.01f : 1.0f;
  std::weak_ptr<engine::GameObject> ref = button->Ref();
  // The tween can outlast this object, so its callback holds a weak reference and does nothing if
  // the object is gone.
  std::weak_ptr<engine::GameObject> self = gameObject().Ref();
  engine().tweens.LocalMove(*button, home, back).OnComplete([self, feature] {
    auto o = self.lock();
    if (auto* h = o ? o->GetComponent<FeatureHighlight>() : nullptr) h->Focus(feature);
  });
  SetUsable(button, true);
  parts.bgpopup->SetActive(false);
  if (feature != HighlightFeature::Shop) parts.highlightImage->SetEnabled(true);
  // Pairs with the switch-off above, which applies to the room feature alone.
  if (feature == HighlightFeature::Room && mainUIAnimator) mainUIAnimator->SetEnabled(true);
}

void FeatureHighlight::Focus(HighlightFeature feature) {
  // From here on OpenDialog accepts the feature. The running key stays set until the feature is
  // finished, which keeps other features queued.
  flying = false;
  EnableButtons();
  switch (feature) {
    case HighlightFeature::Shop:
      parts.shopFocus->SetActive(true);
      // Without the dim the shop button no longer needs its lift.
      if (!parts.highlightImage->enabled() && shopBtn) RemoveLift(*shopBtn);
      break;
    case HighlightFeature::X2:
      parts.X2Focus->SetActive(true);
      break;
    case HighlightFeature::Room:
      engine::Debug::Log("4");
      parts.roomFocus->SetActive(true);
      break;
    case HighlightFeature::Mission:
      parts.roomFocus->SetActive(false);
      parts.missionFocus->SetActive(true);
      if (missionBtn) LiftControl(*missionBtn, kLiftOrder);
      break;
  }
}

void FeatureHighlight::OpenDialogShop() {
  if (SaveData::isFinishShopTutorial(engine())) return;
  OpenDialog(HighlightFeature::Shop);
}
void FeatureHighlight::OpenDialogX2() {
  if (SaveData::isFinishX2Tutorial(engine())) return;
  OpenDialog(HighlightFeature::X2);
}
void FeatureHighlight::OpenDialogMission() {
  if (SaveData::isFinishMissionTutorial(engine())) return;
  OpenDialog(HighlightFeature::Mission);
}

void FeatureHighlight::OpenDialog(HighlightFeature feature) {
  if (!enabled()) return;
  if (running != FeatureKey(feature) || flying) return;  // only the feature being introduced
  // With the dim off the button needs no lift, so both go together before the dialog shows.
  parts.highlightImage->SetEnabled(false);
  if (engine::GameObject* button = ButtonOf(feature)) RemoveLift(*button);
  switch (feature) {
    case HighlightFeature::Shop:
      parts.shopFocus->SetActive(false);
      parts.shopDialogTut->SetActive(true);
      break;
    case HighlightFeature::X2:
      parts.X2Focus->SetActive(false);
      parts.X2DialogTut->SetActive(true);
      break;
    case HighlightFeature::Mission:
      parts.missionFocus->SetActive(false);
      parts.missionDialogTut->SetActive(true);
      break;
    // The room has no dialog; its introduction goes from the focus mark straight to
    // FinishRoomTutorial.
    case HighlightFeature::Room:
      break;
  }
}

void FeatureHighlight::FinishShopTutorial() {
  if (!enabled()) return;
  if (SaveData::isFinishShopTutorial(engine())) return;
  parts.shopFocus->SetActive(false);
  parts.shopDialogTut->SetActive(false);
  HideLayerFor("shop");
  if (shopBtn) RemoveLift(*shopBtn);
  SaveData::FinishShopTutorial(engine());
  // The order matters: RunPending does nothing while running is set, and it must come after the
  // layer is hidden, because the next Start shows that same layer again. The other Finish methods
  // keep to this as well.
  if (running == "shop") running.clear();
  SetHints(true);
  RunPending();
}

void FeatureHighlight::FinishX2Tutorial() {
  if (!enabled()) return;
  parts.X2Focus->SetActive(false);
  parts.X2DialogTut->SetActive(false);
  HideLayerFor("goldX2");
  if (goldX2Btn) RemoveLift(*goldX2Btn);
  SaveData::FinishX2Tutorial(engine());
  // Compared first, because X2 can be finished while another feature is running, whose key must
  // stay.
  if (running == "goldX2") running.clear();
  SetHints(true);
  RunPending();
}

void FeatureHighlight::FinishMissionTutorial() {
  if (!enabled()) return;
  if (SaveData::isFinishMissionTutorial(engine())) return;
  if (missionBtn) RemoveLift(*missionBtn);
  parts.missionFocus->SetActive(false);
  parts.missionDialogTut->SetActive(false);
  HideLayerFor("mission");
  SaveData::FinishMissionTutorial(engine());
  if (running == "mission") running.clear();
  SetHints(true);
  RunPending();
  FacebookTracking::SendEvent(engine(), "TU3_Mission_DONE");
}

void FeatureHighlight::FinishRoomTutorial() {
  if (!enabled()) return;
  if (SaveData::isFinishRoomTutorial(engine())) return;
  if (running != "room") return;  // the room button before its highlight is a plain button
  parts.roomFocus->SetActive(false);
  HideLayerFor("room");
  SaveData::FinishRoomTutorial(engine());
  if (roomBtn) RemoveLift(*roomBtn);
  running.clear();
  SetHints(true);
  FacebookTracking::SendEvent(engine(), FacebookTracking::TU_2_6_DONE);
  RunPending();
}

// The layer is shared: a feature finished out of turn leaves another's highlight alone.
void FeatureHighlight::HideLayerFor(const std::string& key) {
  // Finishing "shop" while running is "mission" leaves the layer on; with nothing running it is
  // hidden.
  if (running.empty() || running == key) parts.featureHighlightPopup->SetActive(false);
}

void FeatureHighlight::EnableButtons() {
  // The quick buy belongs to the core tutorial until it is done.
  const bool tutorialOwnsQuickBuy = !SaveData::IsTutorialDone(engine(), 2);
  for (engine::GameObject* o : {shopBtn, roomBtn, missionBtn, goldX2Btn, quickShopBtn})
    if (o != quickShopBtn || !tutorialOwnsQuickBuy) SetUsable(o, true);
}

void FeatureHighlight::DisableButtons() {
  // The same exception as in EnableButtons: until tutorial 2 is done, the quick buy button is
  // neither disabled nor enabled.
  const bool tutorialOwnsQuickBuy = !SaveData::IsTutorialDone(engine(), 2);
  for (engine::GameObject* o : {shopBtn, roomBtn, missionBtn, goldX2Btn, quickShopBtn})
    if (o != quickShopBtn || !tutorialOwnsQuickBuy) SetUsable(o, false);
}

// Hints stay off while the core tutorial runs, whatever the highlight does.
void FeatureHighlight::SetHints(bool on) {
  parts.hintSystem->canHint = on && SaveData::IsTutorialDone(engine(), 2);
}

}  // namespace purrlox
