// The main screen's x2 button: it glows while a rewarded video is ready, checking
// every 10 s until one is; a press puts the glow out for 20 s before checking again.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace purrlox {

class MyMoney;

class SpeedX2Button : public engine::Component {
 public:
  static constexpr float kCheckInterval = 10;
  static constexpr float kPressPause = 20;

  // The glow, wired by its builder.
  struct Parts {
    engine::GameObject* effect = nullptr;
  };
  Parts parts;
  MyMoney* myMoney = nullptr;            // the rewarded videos; the game's own when not set

  void Awake() override;
  void Start() override;
  // Shown again (the main screen hides it below its level): the check starts over.
  void OnEnable() override;
  // Bound to the button's press; nothing while the button is left disabled.
  void RepeatCheck();

 private:
  engine::Routine CheckLoop(float firstWait);
};

}  // namespace purrlox
