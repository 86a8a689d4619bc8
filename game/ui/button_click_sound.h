// The click sound of a button: while enabled, every click of the button on the
// same object plays "UI_click" through the sound controller.
#pragma once
#include "engine/scene/component.h"
#include "engine/ui/callback_list.h"

namespace engine {
class Button;
}

namespace purrlox {

class ButtonClickSound : public engine::Component {
 public:
  // Plays "UI_click".
  void PlaySound();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Button* button = nullptr;
  engine::CallbackList<>::Id listener = 0;
};

// Gives `button` the click sound; returns the component.
ButtonClickSound* AddClickSound(engine::Button& button);

}  // namespace purrlox
