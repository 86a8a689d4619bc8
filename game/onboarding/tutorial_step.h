// A step panel of a tutorial: what the step asks of the player (its goal), so the
// pointing hand and the driver know where to point. A step that is left with a
// tap has a button that calls TutorialManager::PlayNextStepTutorial.
#pragma once
#include <string>

#include "engine/scene/component.h"

namespace purrlox {

enum class StepGoal {
  Continue,  // tap the panel's continue button
  QuickBuy,  // press the quick-buy button
  OpenEgg,   // tap the egg that was just bought
  Merge,     // drag the second cat onto the first
  Fish,      // drag the new cat onto a fishing spot
  WaitGold,  // wait until the fishing cat has caught something
  Collect,   // tap the basket
};

class TutorialStep : public engine::Component {
 public:
  StepGoal goal = StepGoal::Continue;
  // Wired by its builder; checked when the step wakes (the button only for Continue steps).
  struct Parts {
    engine::GameObject* continueButton = nullptr;
  };
  Parts parts;
  // Optional: only some steps have them.
  engine::GameObject* companion = nullptr;  // a world object shown with the step (its own hand)
  engine::GameObject* lifted = nullptr;     // a control drawn above the step's dimming while it shows
  int liftOrder = 102;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace purrlox
