/*
 * Shows and hides what goes with a step as its panel is enabled and disabled: OnEnable turns on
 * the companion, lifts the control and reports Merge and Fish steps, and OnDisable undoes the
 * first two.
 */
#include "game/onboarding/tutorial_step.h"

#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "game/onboarding/tutorial_manager.h"
#include "game/onboarding/ui_lift.h"

namespace purrlox {

void TutorialStep::Awake() {
  if (goal == StepGoal::Continue)
    engine::CheckParts(*this, "TutorialStep", {{"continueButton", parts.continueButton}});
}

// The drag steps report that the player was shown what to do.
void TutorialStep::OnEnable() {
  if (companion) companion->SetActive(true);
  if (lifted) LiftControl(*lifted, liftOrder);
  auto* manager = TutorialManager::instance(engine());
  if (!manager) return;
  if (goal == StepGoal::Merge) manager->SendEventMergeCatTutorial();
  if (goal == StepGoal::Fish) manager->SendEventTutorialFishing();
}

void TutorialStep::OnDisable() {
  // Either object may be destroyed before the panel is disabled, so both are checked first.
  if (companion && !companion->IsDestroyed()) companion->SetActive(false);
  if (lifted && !lifted->IsDestroyed()) RemoveLift(*lifted);
}

}  // namespace purrlox
