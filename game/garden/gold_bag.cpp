/*
 * Forwards a tap on the bag to its controller, which checks that a bag is really out before paying
 * the gold.
 */
#include "game/garden/gold_bag.h"

#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "game/garden/mouse_controller.h"

namespace purrlox {

void GoldBag::Awake() { engine::CheckParts(*this, "GoldBag", {{"controller", parts.controller}}); }

void GoldBag::OnPointerDown(const engine::PointerEvent&) {
  if (engine().input.IsPointerOverUI(engine().input.PointerScreen())) return;
  parts.controller->OnGoldBagClick();
}

}  // namespace purrlox
