/*
 * Plays the button click sound by two routes: a component that listens to its own button, and an
 * engine-wide click handler for the rest. The handler steps aside for a button whose component is
 * active, so that one click is not heard twice.
 */
#include "game/ui/button_click_sound.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/core/sound_controller.h"

namespace purrlox {

namespace {
constexpr const char* kClickSound = "UI_click";
}  // namespace

void ButtonClickSound::PlaySound() {
  if (SoundController* sound = SoundController::instance(engine())) sound->PlaySFX(kClickSound);
}

void ButtonClickSound::OnEnable() {
  button = gameObject().GetComponent<engine::Button>();
  if (button) listener = button->onClick.AddListener([this] { PlaySound(); });
}

void ButtonClickSound::OnDisable() {
  if (button) button->onClick.RemoveListener(listener);
  button = nullptr;
}

void InstallClickSound(engine::Engine& e) {
  e.input.onButtonClick = [](const engine::Button& button) {
    auto* own = button.gameObject().GetComponent<ButtonClickSound>();
    if (own && own->isActiveAndEnabled()) return;  // it plays the click itself
    if (SoundController* sound = SoundController::instance(button.engine())) sound->PlaySFX(kClickSound);
  };
}

ButtonClickSound* AddClickSound(engine::Button& button) {
  // A second component would add a second listener and play the sound twice per click.
  if (auto* existing = button.gameObject().GetComponent<ButtonClickSound>()) return existing;
  return button.gameObject().AddComponent<ButtonClickSound>();
}

}  // namespace purrlox
