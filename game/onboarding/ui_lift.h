// Lifting one control above a covering layer: the control gets a drawing layer of
// its own (a nested canvas with an order override) at a given sorting order, so it
// is drawn over the dimming mask and takes touches before it. Removing the lift
// puts the control back into its canvas's layer.
#pragma once

namespace engine {
class GameObject;
}

namespace purrlox {

// Draws `control` (and its children) at `order`; a control already lifted moves to the new order.
void LiftControl(engine::GameObject& control, int order);
// Undoes LiftControl; logs "remove layer". A control that was never lifted is left alone.
void RemoveLift(engine::GameObject& control);
// True while `control` is lifted.
bool IsLifted(const engine::GameObject& control);

}  // namespace purrlox
