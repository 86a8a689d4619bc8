// A clickable UI element. A press and release over it runs the `onClick`
// listeners, but only while it is interactable (its flag, the canvas groups
// above it, and the object active). The graphic it targets (by default the
// graphics on its own object) is tinted while pressed or disabled. Inside a
// scroll list, a press that turns into a drag scrolls the list instead of clicking.
#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/callback_list.h"
#include "engine/ui/component_ref.h"

namespace engine {

class Graphic;
class ScrollList;

enum class ButtonTransition { None, ColorTint };

class Button : public Component {
 public:
  ComponentRole Role() const override { return ComponentRole::Button; }
  bool interactable = true;
  CallbackList<> onClick;
  Graphic* targetGraphic = nullptr;  // null: the graphics on this object
  ButtonTransition transition = ButtonTransition::ColorTint;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Interactable, active and enabled, and no canvas group above it switches input off.
  bool IsInteractable() const;
  // Runs the click listeners when interactable (what a click does); true when it did.
  bool Click();
  bool IsPressed() const { return pressed; }
  // The tint for the current state (normal, pressed or disabled).
  Color CurrentTint() const;
  // True when the tint of this button applies to `graphic`.
  bool Targets(const Graphic& graphic) const;

  bool HandlesPointer() const override { return true; }
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;

 private:
  bool pressed = false;
  ComponentRef<ScrollList> scroll;  // the list this press is forwarded to
};

template <>
struct RoleOf<Button> {
  static constexpr ComponentRole value = ComponentRole::Button;
};

}  // namespace engine
