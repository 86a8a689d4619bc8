#include "game/garden/gold_bag.h"

#include "engine/engine.h"
#include "game/garden/mouse_controller.h"

namespace purrlox {

void GoldBag::OnPointerDown(const engine::PointerEvent&) {
  if (engine().input.IsPointerOverUI(engine().input.PointerScreen())) return;
  if (!controller) controller = MouseController::instance(engine());
  if (controller) controller->OnGoldBagClick();
}

}  // namespace purrlox
