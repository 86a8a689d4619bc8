/*
 * Turns key presses into actions while enabled, and the topmost open popup decides what they mean.
 * With a popup open, Escape dismisses it, Enter confirms it and the other keys do nothing; with
 * none open, Escape asks to quit and the letters press main screen buttons.
 */
#include "game/ui/keyboard_shortcuts.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "engine/ui/button.h"
#include "engine/ui/popup_layer.h"
#include "game/ui/confirm_popup.h"
#include "game/core/popup_animation.h"
#include "game/core/service_extension.h"

namespace purrlox {

void KeyboardShortcuts::Awake() { engine::CheckParts(*this, "KeyboardShortcuts", {{"quitConfirm", parts.quitConfirm}}); }

void KeyboardShortcuts::OnEnable() { SubscribeEvents<engine::KeyPressEvent>(); }

void KeyboardShortcuts::OnDisable() { UnsubscribeAllEvents(); }

void KeyboardShortcuts::OnMMEvent(const engine::KeyPressEvent& ev) {
  engine::Engine& e = engine();
  engine::PopupLayer* top = engine::PopupLayer::Top(e);
  switch (ev.key) {
    case engine::Key::Escape:
      if (top)
        top->Dismiss();
      else
        AskToQuit();
      return;
    case engine::Key::Return:
      if (top) top->Confirm();
      return;
    case engine::Key::Space: {
      // A tap where the pointer is: the board decides what it means (an egg opens, a basket pays).
      const engine::Vec2 at = e.input.PointerScreen();
      // Over a button the queued tap would press it, so Space is ignored there.
      if (top || e.input.IsPointerOverUI(at)) return;
      e.input.QueuePointer(engine::PointerPhase::Down, at);
      e.input.QueuePointer(engine::PointerPhase::Up, at);
      return;
    }
    case engine::Key::S:
      if (!top) PressNamed({"shopBtn"});
      return;
    case engine::Key::M:
      if (!top) PressNamed({"missionBtn"});
      return;
    case engine::Key::R:
      // Both names are given because the button on show depends on the area.
      if (!top) PressNamed({"roomBtn", "yardBtn"});
      return;
  }
}

// Tries the names in order and stops at the first button whose Click succeeds; missing objects are
// passed over.
void KeyboardShortcuts::PressNamed(std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (engine::GameObject* o = engine().scene.Find(name))
      if (auto* b = o->GetComponent<engine::Button>(); b && b->Click()) return;
}

void KeyboardShortcuts::AskToQuit() {
  engine::Engine& e = engine();
  ConfirmPopup& confirm = *parts.quitConfirm;
  engine::GameObject& dialog = confirm.gameObject();
  // The texts and actions are set before the dialog is shown, and they replace those of an earlier
  // question.
  confirm.SetContent(GetText(e, TextName::quitGame));
  confirm.YesButtonSetup(GetText(e, TextName::Yes), [&e] { e.Quit(); });
  confirm.NoButtonSetup(GetText(e, TextName::no), [&dialog] { ClosePopup(dialog); });
  dialog.SetActive(true);
}

}  // namespace purrlox
