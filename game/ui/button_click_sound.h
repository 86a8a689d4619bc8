// The click sound of a button: while enabled, every click of the button on the
// same object plays "UI_click" through the sound controller. InstallClickSound
// gives every button the same sound at once.
#pragma once
#include "engine/scene/component.h"
#include "engine/ui/callback_list.h"

namespace engine {
class Button;
class Engine;
}  // namespace engine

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
// Makes every button of `engine` click: each click plays "UI_click", once, also for
// buttons made later and for buttons that carry their own ButtonClickSound.
void InstallClickSound(engine::Engine& engine);

}  // namespace purrlox
