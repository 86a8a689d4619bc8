// The sliding panel of a story: when the story shows, the panel comes in from the
// left, the speech bubble pops up and, two seconds later, the "tap to continue"
// label appears. All of it runs on real time, so a paused game still tells it.
#pragma once
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
}

namespace purrlox {

class StorylineAnimation : public engine::Component {
 public:
  // The story's panel, wired by its builder and checked when the story wakes.
  struct Parts {
    engine::GameObject* root = nullptr;  // the sliding panel
    engine::GameObject* dialog = nullptr;
    engine::GameObject* tapContinueText = nullptr;
    engine::GameObject* character = nullptr;
  };
  Parts parts;
  float startX = -1200;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void MoveIn();
  // Hides the story object.
  void MoveOut();

 private:
  engine::Tween sequence;
};

}  // namespace purrlox
