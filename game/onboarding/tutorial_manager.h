// Runs the first two tutorials and owns the tutorial list. Tutorial 1 starts when
// the first story ends: two free quick buys, two eggs opened, a merge, the new cat
// onto a fishing spot. Tutorial 2 follows at once: wait for the first catch and
// collect the basket. Until "Tutorial_2" is set the game keeps no progress, and
// quitting before it starts the game over. It also tells what the pointing hand
// asks of the player right now (CurrentExpect), which the driver reports.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/game_events.h"
#include "game/onboarding/tutorial.h"

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine

namespace purrlox {

class Cat;
class FusionPopup;
class HintSystem;
class PointingHand;
class Spot;
class StoryLine;
class TutorialDialog;

// What the player is asked to do now.
struct TutorialExpect {
  enum class Kind { None, Tap, Press, Drag, Wait };
  Kind kind = Kind::None;
  std::string target;  // Tap and Press: the object; Drag: the spot dragged from
  std::string to;      // Drag: the spot dropped on
};

class TutorialManager : public engine::Component,
                        public engine::EventListener<MMFinishMergeCatEvent>,
                        public engine::EventListener<MMBuyCatEvent>,
                        public engine::EventListener<MMOpenEggEvent>,
                        public engine::EventListener<MMEndStoryLine> {
 public:
  static constexpr int kMergeFishingSpot = 12;  // unlocked by the first merge
  static constexpr int kFishFishingSpot = 13;   // unlocked when the first cat goes fishing

  std::vector<Tutorial> tutorials;
  // The onboarding's own objects, wired by its builder and checked when the manager wakes.
  struct Parts {
    TutorialDialog* mergeDialog = nullptr;
    TutorialDialog* fishingDialog = nullptr;
    TutorialDialog* collectDialog = nullptr;
    StoryLine* storyLine = nullptr;  // the first story, which starts the tutorial
    PointingHand* hand = nullptr;    // the hand of the current step
    HintSystem* hintSystem = nullptr;
  };
  Parts parts;
  // Other subsystems' objects, found by name; a garden without one does without it.
  engine::GameObject* shopButton = nullptr;
  engine::Button* quickShop = nullptr;
  FusionPopup* fusionPopup = nullptr;               // the new-cat popup (its view may be the fallback)
  engine::GameObject* fusionCloseButton = nullptr;  // the new-cat popup's close button, when it has one
  engine::GameObject* rewardPopup = nullptr;        // the level-up popup and its close button
  engine::GameObject* rewardCloseButton = nullptr;
  engine::GameObject* topPanel = nullptr;
  engine::GameObject* characterMovement = nullptr;  // the girl, when the garden has her
  Tutorial* current = nullptr;
  std::vector<Spot*> fishingSpot;
  Cat* cat1 = nullptr;
  Cat* cat2 = nullptr;
  int countTimes = 0;
  int openEggTimes = 0;

  // The instance of this engine context, or null.
  static TutorialManager* instance(engine::Engine& e);

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;
  void LateUpdate() override;

  void OnMMEvent(const MMEndStoryLine& e) override;
  void OnMMEvent(const MMBuyCatEvent& e) override;
  void OnMMEvent(const MMOpenEggEvent& e) override;
  void OnMMEvent(const MMFinishMergeCatEvent& e) override;

  // True when "Tutorial_<id>" is 1.
  bool isFinish(int id) const;
  void PlayTutorial(int ID);
  void PlayTutorial(Tutorial& tutorial);
  // Step panels call it from their continue buttons.
  void PlayNextStepTutorial();
  Tutorial* FindTutorial(int tutID);

  void ShowMergeDialog();
  void ShowCollectDialog();
  void ShowFishsingDialog();
  void HideMergeDialog();
  void HideFishsingDialog();
  void HideCollectDialog();
  void HideAllDialog();
  void SendEventMergeCatTutorial();
  void SendEventTutorialFishing();
  // The girl's x5 offer (raised for the garden's girl to show).
  void ShowX5Offer();

  // The hooks StartTutorial attaches to the new-cat popup, the fishing spots and their baskets.
  void StartTutorial();
  void CloseFusionPopup();
  void FinishTutorial1(Cat* cat);
  void OnCollectCoin(double gold);
  void FinishTutorial2();

  // What the hand asks of the player now; Kind::None when no tutorial runs.
  TutorialExpect CurrentExpect() const;
  // The step panel shown now (the story's object while it shows), or null.
  engine::GameObject* CurrentStepObject() const;

 private:
  engine::Routine StartRoutine();
  engine::Routine AfterBuy();
  engine::Routine FishingDialogLater();
  void SetAllCatsMovable(bool movable);
  void SetQuickShop(bool usable);
  void PointHand(const TutorialExpect& expect);
  void LeaveTutorial();
  bool left = false;
  TutorialExpect lastExpect;
  bool subscribed = false;
  bool started = false;
};

// Clears the progress keys of a game that never finished the core tutorial, so a
// start after the process was killed begins as cleanly as one after quitting
// (the two free eggs, the shop's locks and the tutorial flags start over).
void ResetUnfinishedTutorialProgress(engine::Engine& e);

}  // namespace purrlox
