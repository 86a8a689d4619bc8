// One scripted tutorial: an ordered list of step panels, the first being the
// current step. Finished steps are removed; when the list runs out the tutorial
// is finished and its flag ("Tutorial_<ID>") is set in the settings store.
#pragma once
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace purrlox {

class TutorialManager;

class Tutorial {
 public:
  int ID = 0;
  std::vector<engine::GameObject*> steps;

  // Shows the first step.
  void Play();
  // Leaves the current step (with what leaving it does) and shows the next, or finishes.
  void NextStep(TutorialManager& manager);
  // Sets the flag; hides the current step if steps remain.
  void FinishTutorial(engine::Engine& e);
  engine::GameObject* CurrentStep() const { return steps.empty() ? nullptr : steps.front(); }
};

}  // namespace purrlox
