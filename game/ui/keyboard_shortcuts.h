// The desktop's keys: Escape closes the top popup (and asks before leaving when
// none is open), Enter confirms the top popup, Space opens the egg or collects the
// basket under the pointer, and S, M and R press the shop, mission and room (or
// yard) buttons while no popup is open.
#pragma once
#include "engine/input/keys.h"
#include "engine/scene/component.h"

namespace purrlox {

class ConfirmPopup;

class KeyboardShortcuts : public engine::Component, public engine::EventListener<engine::KeyPressEvent> {
 public:
  // Wired by its builder and checked when it wakes.
  struct Parts {
    ConfirmPopup* quitConfirm = nullptr;  // asked before the game quits
  };
  Parts parts;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnMMEvent(const engine::KeyPressEvent& e) override;

 private:
  void AskToQuit();
  // Presses the first shown, interactable button named one of `names`.
  void PressNamed(std::initializer_list<const char*> names);
};

}  // namespace purrlox
