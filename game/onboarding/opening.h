// The opening picture of the loading screen. It survives the change to the garden
// scene and plays its closing animation (the animator's state "End") over the
// garden once loading is done; the end of that animation removes it and announces
// the end of the opening (FinishOpeningEvent).
#pragma once
#include "engine/scene/component.h"

namespace engine {
class Animator;
}

namespace purrlox {

class Opening : public engine::Component {
 public:
  // Wired by the loading scene's builder and checked when the opening wakes.
  struct Parts {
    engine::Animator* animator = nullptr;  // has the state "End"
  };
  Parts parts;

  void Awake() override;
  void Start() override;
  // Switches the animation to "End" at once.
  void CallPlayEnding();
  // Called by the "End" animation's last frame: raises FinishOpeningEvent and destroys the opening.
  void RemoveOpening();

 private:
  bool removed = false;
};

}  // namespace purrlox
