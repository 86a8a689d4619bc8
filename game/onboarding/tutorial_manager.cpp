/*
 * Drives the first two tutorials from game events. The end of story 1 calls StartTutorial, which
 * hooks the new-cat popup, the fishing spots and their baskets; purchases, opened eggs, the merge,
 * the popup's closing, the cat's arrival and the first catch then carry the player forward. The
 * handlers test started and the flags in the settings store first, because the same events occur
 * in ordinary play. Apart from that, CurrentExpect works out from the live scene what the player
 * should touch, and LateUpdate passes the answer to PointHand, which aims the hand.
 */
#include "game/onboarding/tutorial_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "engine/scene/singleton.h"
#include "engine/ui/button.h"
#include "game/board/cat.h"
#include "game/board/move_system.h"
#include "game/board/move_to_spot_system.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/economy/basket.h"
#include "game/garden/random_spawn_system.h"
#include "game/economy/fishing_spot_economy.h"
#include "game/onboarding/feature_highlight.h"
#include "game/onboarding/hint_system.h"
#include "game/onboarding/pointing_hand.h"
#include "game/onboarding/story_line.h"
#include "game/onboarding/storyline_animation.h"
#include "game/onboarding/tutorial_dialog.h"
#include "game/onboarding/tutorial_step.h"
#include "game/persistence/settings_keys.h"
#include "game/social/facebook_tracking.h"
#include "game/economy/fusion_popup.h"

namespace purrlox {

namespace {
namespace Debug = engine::Debug;

// Builds the scene name of a spot from its ID, "Spot12" for ID 12, so that PointHand can look it
// up with scene.Find. A null spot gives an empty name.
std::string SpotName(const Spot* spot) { return spot ? "Spot" + std::to_string(spot->ID) : ""; }

// Accepts null, so optional objects can be passed straight in. The destroyed test comes before the
// hierarchy is asked.
bool Shown(const engine::GameObject* o) { return o && !o->IsDestroyed() && o->activeInHierarchy(); }

// A cat that is flying to its spot (bought, dropped, merging) is not ready to be touched.
bool BoardSettled(SpotManager& manager) {
  // Empty and hidden spots are passed over, so a board without cats counts as settled.
  for (Spot* spot : manager.spots) {
    if (!spot->cat || !spot->IsShown()) continue;
    const engine::Transform& t = spot->cat->transform();
    // A seated cat is a child of its spot and rests within 0.01 of the seat offset, which differs
    // for fishing spots. One cat still under way makes the whole board unsettled.
    if (spot->cat->gameObject().Parent() != &spot->gameObject() ||
        engine::Vec2::Distance(t.localPosition, SeatOffset(spot->isFishingSpot)) > 0.01f)
      return false;
  }
  return true;
}
}  // namespace

TutorialManager* TutorialManager::instance(engine::Engine& e) { return engine::RememberedInstance<TutorialManager>(e); }

void TutorialManager::Awake() {
  engine::Engine& e = engine();
  // A second manager destroys its own object and returns before it registers or subscribes, so the
  // first one stays the instance.
  if (TutorialManager* other = instance(e); other && other != this) {
    e.scene.Destroy(&gameObject());
    return;
  }
  // Registration comes before the parts check, so instance() also finds a half-wired manager;
  // CurrentExpect and CurrentStepObject therefore test enabled() themselves.
  engine::Remember<TutorialManager>(e, this);
  // A half-wired manager stays disabled and deaf: it runs no tutorial.
  if (!engine::CheckParts(*this, "TutorialManager",
                          {{"mergeDialog", parts.mergeDialog},
                           {"fishingDialog", parts.fishingDialog},
                           {"collectDialog", parts.collectDialog},
                           {"storyLine", parts.storyLine},
                           {"hand", parts.hand},
                           {"hintSystem", parts.hintSystem}}))
    return;
  SubscribeEvents<MMFinishMergeCatEvent, MMBuyCatEvent, MMOpenEggEvent, MMEndStoryLine>();
  // Records that the subscription really took place. The early returns above leave it false, and
  // OnDisable then has nothing to undo.
  subscribed = true;
}

void TutorialManager::Start() { StartCoroutine(StartRoutine()); }

engine::Routine TutorialManager::StartRoutine() {
  // Tutorial 2 can only be finished in play after tutorial 1, so its flag alone stands for the
  // whole core tutorial.
  if (!isFinish(2)) {
    parts.hintSystem->canHint = false;
    if (shopButton) {
      parts.storyLine->gameObject().SetActive(true);
      shopButton->SetActive(false);
      // Nothing is bought before the tutorial asks for it.
      SetQuickShop(false);
    }
  }
  co_await engine::Wait(0.5);
  Debug::Log("assign event");
}

// Also called directly by FinishTutorial2 and LeaveTutorial to stop listening while the component
// stays enabled. The flag makes a repeated call do nothing.
void TutorialManager::OnDisable() {
  if (subscribed) UnsubscribeEvents<MMFinishMergeCatEvent, MMBuyCatEvent, MMOpenEggEvent, MMEndStoryLine>();
  subscribed = false;
}

void TutorialManager::OnDestroy() {
  // Only the registered instance clears the entry; a duplicate destroyed in Awake must not wipe
  // out the first manager's registration.
  if (instance(engine()) == this) engine::Remember<TutorialManager>(engine(), nullptr);
}

// A game that never finished the core tutorial starts over: the settings store is
// erased and the records are reset in memory; the save point writes nothing.
void TutorialManager::OnApplicationQuit() {
  if (isFinish(2)) return;
  engine().settings.DeleteAll();
  if (auto* center = ServiceCenter::instance(engine())) center->DeleteData();
}

// A missing key reads as 0, so a tutorial that was never stored counts as unfinished.
bool TutorialManager::isFinish(int id) const { return engine().settings.GetInt(PrefKey::Tutorial(id), 0) == 1; }

void TutorialManager::PlayTutorial(int ID) {
  Tutorial* tutorial = FindTutorial(ID);
  // current changes even when nothing is played: an unknown ID makes it null, after which
  // PlayNextStepTutorial does nothing, and a finished tutorial becomes current without being
  // played again.
  current = tutorial;
  if (!tutorial || isFinish(ID)) return;
  tutorial->Play();
}

// Unlike the overload by ID, this one does not look at the finished flag, so the caller decides
// whether a replay is wanted.
void TutorialManager::PlayTutorial(Tutorial& tutorial) {
  current = &tutorial;
  tutorial.Play();
}

void TutorialManager::PlayNextStepTutorial() {
  if (!current) return;
  Debug::Log("Play next step: " + std::to_string(current->ID));
  current->NextStep(*this);
}

// The result points into the tutorials vector, and current keeps such a pointer, so the vector
// must not grow or shrink while a tutorial is in use.
Tutorial* TutorialManager::FindTutorial(int tutID) {
  for (Tutorial& t : tutorials)
    if (t.ID == tutID) return &t;
  return nullptr;
}

void TutorialManager::ShowMergeDialog() {
  Debug::Log("show merge dialog");
  parts.mergeDialog->Show();
}

void TutorialManager::ShowCollectDialog() {
  Debug::Log("show collect dialog");
  parts.collectDialog->Show();
}

void TutorialManager::ShowFishsingDialog() { StartCoroutine(FishingDialogLater()); }

engine::Routine TutorialManager::FishingDialogLater() {
  co_await engine::Wait(0.5);
  Debug::Log("show fisingh dialog");
  // The cat may already be fishing by now.
  if (!isFinish(1)) parts.fishingDialog->Show();
}

void TutorialManager::HideMergeDialog() { parts.mergeDialog->Hide(); }
void TutorialManager::HideFishsingDialog() { parts.fishingDialog->Hide(); }
void TutorialManager::HideCollectDialog() { parts.collectDialog->Hide(); }

void TutorialManager::HideAllDialog() {
  Debug::Log("hide all dialogs");
  for (TutorialDialog* d : {parts.mergeDialog, parts.fishingDialog, parts.collectDialog}) d->HideNow();
}

void TutorialManager::SendEventMergeCatTutorial() { FacebookTracking::SendEvent(engine(), FacebookTracking::TU_1_6_DONE); }
void TutorialManager::SendEventTutorialFishing() { FacebookTracking::SendEvent(engine(), FacebookTracking::TU_1_8_DONE); }

void TutorialManager::ShowX5Offer() { Raise(OpenX5OfferEvent{}); }

void TutorialManager::OnMMEvent(const MMEndStoryLine& e) {
  Debug::Log("get event" + std::to_string(e.id));
  // Other stories raise the same event with their own id; only story 1 leads into the tutorial.
  if (e.id != 1) return;
  FacebookTracking::SendEvent(engine(), FacebookTracking::TU_1_1_DONE);
  StartTutorial();
}

void TutorialManager::StartTutorial() {
  if (started) return;  // the hooks are attached once
  started = true;
  Debug::Log("start tutorial");
  // Locks only the cats that are on the board at this moment. Cats hatched during the tutorial are
  // dealt with in the egg event.
  SetAllCatsMovable(false);
  PlayTutorial(1);
  if (fusionPopup) {
    // The popup keeps this closure, perhaps longer than the manager lives. It holds a weak
    // reference and looks the component up again, so a popup that closes after the manager is gone
    // skips the call. The handler found here is kept and runs first.
    std::weak_ptr<engine::GameObject> self = gameObject().Ref();
    auto previous = fusionPopup->OnFinish;
    fusionPopup->OnFinish = [self, previous] {
      if (previous) previous();
      auto o = self.lock();
      auto* manager = o ? o->GetComponent<TutorialManager>() : nullptr;
      if (manager) manager->CloseFusionPopup();
    };
  }
  SetQuickShop(true);
  auto* spots = Singleton<SpotManager>::Instance(engine());
  // FinishTutorial2 walks this list again to take the basket hooks off.
  fishingSpot = spots->fishingSpots;
  for (Spot* spot : fishingSpot) {
    // this is the key under which the hooks are added. FinishTutorial2 removes only the basket
    // hook; the handlers of the other two return early once the flags are set.
    spot->CatIn.Add(this, [this](Cat* cat) { FinishTutorial1(cat); });
    if (auto* economy = spot->gameObject().GetComponent<FishingSpotEconomy>()) {
      economy->OnCoinChange.Add(this, [this](double gold) { OnCollectCoin(gold); });
      if (economy->basket) economy->basket->collectGold.Add(this, [this] { FinishTutorial2(); });
    }
  }
}

void TutorialManager::OnMMEvent(const MMBuyCatEvent&) { StartCoroutine(AfterBuy()); }

engine::Routine TutorialManager::AfterBuy() {
  // The checks wait for the end of the frame, so they judge the tutorial as it stands then and not
  // in the middle of the purchase.
  co_await engine::EndOfFrame();
  if (!started || isFinish(1)) co_return;
  Tutorial* tutorial = FindTutorial(1);
  if (!tutorial) co_return;
  // Only the purchase a step asks for moves the tutorial on (the shop sells cats too).
  engine::GameObject* step = tutorial->CurrentStep();
  auto* info = step ? step->GetComponent<TutorialStep>() : nullptr;
  if (!info || info->goal != StepGoal::QuickBuy) co_return;
  tutorial->NextStep(*this);
  // One purchase per request: StartTutorial opens the quick shop, the first purchase closes it
  // here, the first opened egg opens it again, and the second purchase closes it once more.
  SetQuickShop(false);
  Debug::Log("quickShop : false");
}

void TutorialManager::OnMMEvent(const MMOpenEggEvent& e) {
  if (!started || isFinish(1)) return;
  Tutorial* tutorial = FindTutorial(1);
  if (!tutorial) return;
  ++openEggTimes;
  // The first egg becomes cat1 and the second cat2, each moving the tutorial on one step. A third
  // egg raises the count to 3 and returns here, before it could skip a step.
  if (openEggTimes > 2) return;
  if (openEggTimes == 1) {
    cat1 = e.cat;
    FacebookTracking::SendEvent(engine(), FacebookTracking::TU_1_3_DONE);
  } else {
    cat2 = e.cat;
    FacebookTracking::SendEvent(engine(), FacebookTracking::TU_1_5_DONE);
  }
  tutorial->NextStep(*this);
  if (openEggTimes == 1) {
    SetQuickShop(true);
  } else if (cat1) {
    // With cat1 held still, the merge can only be made by dragging cat2 onto it, which is the drag
    // CurrentExpect asks for in the Merge step.
    if (auto* move = cat1->gameObject().GetComponent<MoveSystem>()) move->canMove = false;
  }
}

void TutorialManager::OnMMEvent(const MMFinishMergeCatEvent&) {
  if (!started || isFinish(1) || !FindTutorial(1)) return;
  // Lifts the lock that the second egg put on cat1. The step is not advanced here: the new-cat
  // popup comes next, and CloseFusionPopup moves the tutorial on when it closes.
  if (cat1)
    if (auto* move = cat1->gameObject().GetComponent<MoveSystem>()) move->canMove = true;
  // The Fish step waits until this spot is shown, so it has to be unlocked before that step can
  // ask for a drag.
  Singleton<SpotManager>::Instance(engine())->UnlockFishingSpot(kMergeFishingSpot);
  FacebookTracking::SendEvent(engine(), FacebookTracking::TU_1_7_DONE);
  HideMergeDialog();
}

// The new-cat popup closed: during tutorial 1 the next step asks for the fishing spot.
void TutorialManager::CloseFusionPopup() {
  // The hook stays on the popup, so it also runs for new cats met after the tutorial; those calls
  // end here.
  if (!started || isFinish(1) || isFinish(2)) return;
  Tutorial* tutorial = FindTutorial(1);
  if (!tutorial) return;
  FacebookTracking::SendEvent(engine(), "TU1_7_ConfirmNewCat_DONE");
  ShowFishsingDialog();
  tutorial->NextStep(*this);
}

// Called when a cat enters a hooked fishing spot. Once the flag of tutorial 1 is set, later
// arrivals return at the first test.
void TutorialManager::FinishTutorial1(Cat*) {
  if (isFinish(1)) return;
  Tutorial* tutorial = FindTutorial(1);
  if (!tutorial) return;
  tutorial->FinishTutorial(engine());
  Singleton<SpotManager>::Instance(engine())->UnlockFishingSpot(kFishFishingSpot);
  // Cats on the board stay locked through tutorial 2, which asks for no drag; FinishTutorial2
  // frees them.
  SetAllCatsMovable(false);
  FacebookTracking::SendEvent(engine(), FacebookTracking::TU_1_9_DONE);
  PlayTutorial(2);
  HideFishsingDialog();
}

void TutorialManager::OnCollectCoin(double gold) {
  // Only a catch counts: the basket emptying or a cat sitting down reports no gold.
  if (isFinish(2) || !isFinish(1) || countTimes >= 1 || gold <= 0) return;
  // Lets only the first catch through: a report of 0 gold returns above, a report of 5 sets the
  // count to 1 and moves on a step, and another 5 returns.
  countTimes = 1;
  Tutorial* tutorial = FindTutorial(2);
  // With a single step there is no collecting step to move to, and the one call of NextStep is
  // left to FinishTutorial2.
  if (tutorial && tutorial->steps.size() > 1) tutorial->NextStep(*this);
}

void TutorialManager::FinishTutorial2() {
  // A basket collected before tutorial 1 is done does not count, nor does one collected after the
  // end.
  if (isFinish(2) || !isFinish(1)) return;
  engine::Engine& e = engine();
  HideCollectDialog();
  if (Tutorial* tutorial = FindTutorial(2)) tutorial->NextStep(*this);
  e.settings.SetInt(PrefKey::Tutorial(2), 1);
  parts.hintSystem->canHint = true;
  for (Spot* spot : fishingSpot)
    if (auto* economy = spot->gameObject().GetComponent<FishingSpotEconomy>())
      if (economy->basket) economy->basket->collectGold.Remove(this);
  SetAllCatsMovable(true);
  SetQuickShop(true);
  FacebookTracking::SendEvent(engine(), FacebookTracking::TU_1_DONE);
  if (topPanel) topPanel->SetActive(true);
  if (auto* drops = e.scene.FindObjectOfType<RandomSpawnSystem>()) drops->StartSpawn();
  parts.hand->Clear();
  OnDisable();
  // Set in the same call as the flag of tutorial 2; otherwise the next LateUpdate would see that
  // flag and run LeaveTutorial on top of this clean-up.
  left = true;
  if (auto* highlight = FeatureHighlight::instance(e)) highlight->RunPending();
  // The game keeps its progress from now on: the first save happens at once, so a
  // game stopped before the next save point still finds its board.
  if (auto* center = ServiceCenter::instance(engine())) center->Save();
}

// Acts on the cats seated at the time of the call. A cat that arrives later keeps its own setting,
// so a change of phase has to call this again.
void TutorialManager::SetAllCatsMovable(bool movable) {
  for (Spot* spot : Singleton<SpotManager>::Instance(engine())->spots)
    if (spot->cat)
      if (auto* move = spot->cat->gameObject().GetComponent<MoveSystem>()) move->canMove = movable;
}

void TutorialManager::SetQuickShop(bool usable) {
  if (quickShop) quickShop->interactable = usable;
}

engine::GameObject* TutorialManager::CurrentStepObject() const {
  if (!enabled()) return nullptr;  // a half-wired manager runs no tutorial
  // The story comes first because it shows before StartTutorial has set started.
  if (parts.storyLine->IsShowing()) return &parts.storyLine->gameObject();
  if (!started) return nullptr;
  // The first unfinished tutorial decides: 2 is looked at only once 1 is done. If that tutorial is
  // missing from the list the answer is null, without trying the next one.
  for (int id : {1, 2}) {
    if (isFinish(id)) continue;
    for (const Tutorial& t : tutorials)
      if (t.ID == id) return t.CurrentStep();
    return nullptr;
  }
  return nullptr;
}

// Only reads the scene, so it can be asked at any time. The order of the tests is a priority: the
// story, a board in motion, popups, then the goal of the step. None means that no tutorial runs;
// Wait means that one runs but has nothing to touch yet.
TutorialExpect TutorialManager::CurrentExpect() const {
  using Kind = TutorialExpect::Kind;
  auto press = [](const engine::GameObject* o) {
    return Shown(o) ? TutorialExpect{Kind::Press, o->name, ""} : TutorialExpect{Kind::Wait, "", ""};
  };
  if (!enabled()) return {};  // a half-wired manager runs no tutorial
  const StoryLine& story = *parts.storyLine;
  if (story.IsShowing()) {
    // While the page's timer is above zero no tap is asked for.
    if (story.timer > 0) return {Kind::Wait, "", ""};
    // The last page has its own button; every other page turns with a tap anywhere.
    if (Shown(story.closeButton)) return press(story.closeButton);
    return press(story.parts.tapArea);
  }
  if (!started || isFinish(2)) return {};
  engine::GameObject* step = CurrentStepObject();
  if (!step) return {Kind::Wait, "", ""};
  auto* spots = Singleton<SpotManager>::Instance(engine());
  if (!BoardSettled(*spots)) return {Kind::Wait, "", ""};
  // Popups of the moment come first, the top one first: the level reached opens above
  // the new cat, and only the top popup takes touches.
  if (Shown(rewardPopup)) return press(rewardCloseButton);
  if (fusionPopup && Shown(&fusionPopup->gameObject())) return press(fusionCloseButton);
  auto* stepInfo = step->GetComponent<TutorialStep>();
  if (!stepInfo || !Shown(step)) return {Kind::Wait, "", ""};
  switch (stepInfo->goal) {
    case StepGoal::Continue:
      return press(stepInfo->parts.continueButton);
    case StepGoal::QuickBuy:
      // SetQuickShop switches the button off between the two purchases, and the hand waits for as
      // long as it is off.
      if (!quickShop || !quickShop->IsInteractable()) return {Kind::Wait, "", ""};
      return press(&quickShop->gameObject());
    case StepGoal::OpenEgg:
      // The first visible egg in board order is asked for, one at a time.
      for (Spot* spot : spots->spots)
        if (spot->cat && spot->cat->isEgg && spot->IsShown()) return {Kind::Tap, SpotName(spot), ""};
      return {Kind::Wait, "", ""};
    case StepGoal::Merge: {
      Spot* from = cat2 ? spots->FindSpotByCat(cat2) : nullptr;
      Spot* to = cat1 ? spots->FindSpotByCat(cat1) : nullptr;
      // When either cat has no spot, or both are found on the same one, there is no drag to show.
      if (!from || !to || from == to) return {Kind::Wait, "", ""};
      return {Kind::Drag, SpotName(from), SpotName(to)};
    }
    case StepGoal::Fish: {
      // The target is the spot unlocked by the merge, since the other one opens only when this
      // drag has succeeded. The cat is the first hatched one in board order that is not already
      // fishing.
      Spot* fishing = spots->FindSpotByID(kMergeFishingSpot);
      if (!fishing || !fishing->IsShown()) return {Kind::Wait, "", ""};
      for (Spot* spot : spots->spots)
        if (spot->cat && !spot->cat->isEgg && !spot->isFishingSpot && spot->IsShown())
          return {Kind::Drag, SpotName(spot), SpotName(fishing)};
      return {Kind::Wait, "", ""};
    }
    case StepGoal::WaitGold:
      return {Kind::Wait, "", ""};
    case StepGoal::Collect:
      for (Spot* spot : spots->fishingSpots) {
        if (!spot->cat || !spot->IsShown()) continue;
        auto* economy = spot->gameObject().GetComponent<FishingSpotEconomy>();
        // The first occupied visible fishing spot decides alone: with no gold in it the answer is
        // Wait, even if a later spot has some.
        if (!economy || !economy->basket || economy->goldInSpot <= 0) return {Kind::Wait, "", ""};
        return {Kind::Tap, economy->basket->gameObject().name, ""};
      }
      return {Kind::Wait, "", ""};
  }
  return {Kind::Wait, "", ""};
}

void TutorialManager::LateUpdate() {
  // The core tutorial was finished from outside (a restored cloud save): leave it.
  if (!left && isFinish(2)) LeaveTutorial();
  PointHand(CurrentExpect());
}

// Brings the garden into its normal state without playing the remaining steps, so it sends no
// tracking events and saves nothing. Because left starts false, it also runs at the first
// LateUpdate of a session that begins with tutorial 2 already finished.
void TutorialManager::LeaveTutorial() {
  left = true;
  if (parts.storyLine->IsShowing()) parts.storyLine->gameObject().SetActive(false);
  // Tutorial 3 has its own flag and may still be ahead, so its steps are left as they are.
  for (Tutorial& t : tutorials)
    if (t.ID != 3)
      for (engine::GameObject* step : t.steps)
        if (step && !step->IsDestroyed()) step->SetActive(false);
  HideAllDialog();
  // StartRoutine may have hidden the button for the story.
  if (shopButton && !shopButton->activeSelf()) shopButton->SetActive(true);
  SetQuickShop(true);
  SetAllCatsMovable(true);
  parts.hand->Clear();
  parts.hintSystem->canHint = true;
  OnDisable();
  if (auto* highlight = FeatureHighlight::instance(engine())) highlight->RunPending();
}

// The hand shows what CurrentExpect asks; it is re-aimed only when that changes.
void TutorialManager::PointHand(const TutorialExpect& expect) {
  // All three fields count: a drag from the same spot to a different one re-aims the hand. The
  // lookups by name below therefore run on a change and not in each frame.
  if (expect.kind == lastExpect.kind && expect.target == lastExpect.target && expect.to == lastExpect.to) return;
  lastExpect = expect;
  auto& scene = engine().scene;
  PointingHand* hand = parts.hand;
  switch (expect.kind) {
    case TutorialExpect::Kind::Tap:
    case TutorialExpect::Kind::Press: {
      // A story turns its page anywhere: the hand waits by the "tap to continue" label.
      if (parts.storyLine->IsShowing() && expect.target != "storyCloseBtn") {
        hand->PointAt(parts.storyLine->parts.storylineAnimation->parts.tapContinueText);
        break;
      }
      engine::GameObject* step = CurrentStepObject();
      auto* info = step ? step->GetComponent<TutorialStep>() : nullptr;
      // A step with a hand of its own (the basket's) needs no second one.
      if (info && info->companion)
        hand->Clear();
      else
        hand->PointAt(scene.Find(expect.target));
      break;
    }
    case TutorialExpect::Kind::Drag:
      hand->Sweep(scene.Find(expect.target), scene.Find(expect.to));
      break;
    // None and Wait both leave the player without a hand.
    default:
      hand->Clear();
  }
}

void ResetUnfinishedTutorialProgress(engine::Engine& e) {
  auto& s = e.settings;
  if (s.GetInt(PrefKey::Tutorial(2), 0) == 1) return;
  // Keys are deleted one by one, so settings outside this list survive, unlike in
  // OnApplicationQuit. The key of tutorial 2 needs no entry, because a value other than 1 already
  // reads as unfinished.
  for (const std::string& key :
       {PrefKey::Tutorial(1), PrefKey::Tutorial(3), PrefKey::Tutorial(4), std::string(PrefKey::FirstBuy),
        std::string(PrefKey::HighestLevelCat), std::string(PrefKey::QuickBuy), std::string(PrefKey::UnlockRoom),
        std::string(PrefKey::ShopTutorial), std::string(PrefKey::X2Tutorial), std::string(PrefKey::MissionTutorial),
        std::string(PrefKey::RoomTutorial), std::string(PrefKey::Story3), std::string(PrefKey::NewBooster)})
    if (s.HasKey(key)) {
      Debug::Log("fresh game: " + key + " cleared");
      s.DeleteKey(key);
    }
}

}  // namespace purrlox
