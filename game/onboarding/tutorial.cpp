/*
 * Advances the tutorial by consuming the front of `steps`. Certain steps, recognised by panel name
 * and in part by tutorial ID, trigger tracking or a dialog as they are left.
 */
#include "game/onboarding/tutorial.h"

#include "engine/engine.h"
#include "game/onboarding/tutorial_manager.h"
#include "game/persistence/settings_keys.h"
#include "game/social/facebook_tracking.h"

namespace purrlox {

void Tutorial::Play() {
  if (auto* step = CurrentStep()) step->SetActive(true);
}

void Tutorial::NextStep(TutorialManager& manager) {
  engine::GameObject* leaving = CurrentStep();
  if (!leaving) return;
  if (leaving->name == "TutorialCollectCoin") FacebookTracking::SendEvent(manager.engine(), FacebookTracking::TU_1_10_DONE);
  if (leaving->name == "TutorialLayer4" && ID == 1) manager.ShowMergeDialog();
  if (leaving->name == "TutorialLayer1" && ID == 2) manager.ShowCollectDialog();
  leaving->SetActive(false);
  // Removed before the check, so after the last step FinishTutorial finds no current step and just
  // sets the flag.
  steps.erase(steps.begin());
  if (steps.empty())
    FinishTutorial(manager.engine());
  else
    steps.front()->SetActive(true);
}

void Tutorial::FinishTutorial(engine::Engine& e) {
  e.settings.SetInt(PrefKey::Tutorial(ID), 1);
  if (auto* step = CurrentStep()) step->SetActive(false);
}

}  // namespace purrlox
