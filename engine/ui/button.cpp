/*
 * Turns pointer events into clicks and a tint, while passing the same events on to a scroll list
 * above the button. A press finds the list and holds it in `scroll` through the drag and release,
 * and the click then asks it whether a drag began. Click runs the listeners first and the engine's
 * input hook second.
 */
#include "engine/ui/button.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_list.h"

namespace engine {

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupStateOf(gameObject()).interactable;
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  // Copied first: a click may end the scene that set the hook.
  if (auto hook = engine().input.onButtonClick) hook(*this);
  return true;
}

// White leaves the graphic's colour as it is when multiplied. Disabled is tested before pressed,
// since OnPointerDown sets `pressed` even on a button that is not interactable.
Color Button::CurrentTint() const {
  if (transition == ButtonTransition::None) return {1, 1, 1, 1};
  if (!IsInteractable()) return disabledColor;
  return pressed ? pressedColor : normalColor;
}

bool Button::Targets(const Graphic& graphic) const {
  return targetGraphic ? targetGraphic == &graphic : &graphic.gameObject() == &gameObject();
}

void Button::OnDisable() {
  pressed = false;
  scroll = nullptr;
}

void Button::OnPointerDown(const PointerEvent& e) {
  pressed = true;
  GameObject* parent = gameObject().Parent();
  scroll = parent ? parent->GetComponentInParent<ScrollList>() : nullptr;
  if (auto* s = scroll.get(); s && s->isActiveAndEnabled()) s->OnPointerDown(e);
}

void Button::OnDrag(const PointerEvent& e) {
  if (auto* s = scroll.get(); s && s->isActiveAndEnabled()) {
    s->OnDrag(e);
    if (s->DragStarted()) pressed = false;
  }
}

// `scroll` is kept here because OnPointerClick still needs its DragStarted().
void Button::OnPointerUp(const PointerEvent& e) {
  pressed = false;
  if (auto* s = scroll.get(); s && s->isActiveAndEnabled()) s->OnPointerUp(e);
}

void Button::OnPointerClick(const PointerEvent&) {
  if (auto* s = scroll.get(); s && s->DragStarted()) return;
  Click();
}

}  // namespace engine
