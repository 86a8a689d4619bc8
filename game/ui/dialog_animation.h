// Slides a tutorial dialog in from the left each time it is shown, then pops its
// speech bubble; MoveOut hides it at once.
#pragma once
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace purrlox {

class DialogAnimation : public engine::Component {
 public:
  // The dialog's own objects, wired by its builder and checked when it wakes.
  struct Parts {
    engine::GameObject* dialog = nullptr;     // the speech bubble that pops
    engine::GameObject* character = nullptr;  // the speaking character
  };
  Parts parts;
  engine::GameObject* root = nullptr;  // what slides (its own object)
  float startX = -1200;                // reference units left of the resting place

  void Awake() override;
  void OnEnable() override;
  void MoveIn();
  void MoveOut();
};

}  // namespace purrlox
