#include "game/onboarding/ui_lift.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace purrlox {

namespace {
// Marks a layer added by a lift, so a control's own canvas is never taken away from it.
class LiftedLayer : public engine::Component {
 public:
  engine::Canvas* canvas = nullptr;
  bool lifted = false;
  bool savedOverride = false;  // the canvas's own settings, put back when the lift ends
  int savedOrder = 0;
};
}  // namespace

void LiftControl(engine::GameObject& control, int order) {
  auto* layer = control.GetComponent<LiftedLayer>();
  if (!layer) {
    // A control with a canvas of its own keeps it; its settings come back when the lift ends.
    auto* own = control.GetComponent<engine::Canvas>();
    layer = control.AddComponent<LiftedLayer>();
    layer->canvas = own ? own : control.AddComponent<engine::Canvas>();
  }
  if (!layer->lifted) {
    layer->savedOverride = layer->canvas->overrideSorting;
    layer->savedOrder = layer->canvas->sortingOrder;
  }
  layer->canvas->overrideSorting = true;
  layer->canvas->sortingOrder = order;
  layer->lifted = true;
}

void RemoveLift(engine::GameObject& control) {
  auto* layer = control.GetComponent<LiftedLayer>();
  if (!layer || !layer->lifted) return;
  engine::Debug::Log("remove layer");
  layer->canvas->overrideSorting = layer->savedOverride;
  layer->canvas->sortingOrder = layer->savedOrder;
  layer->lifted = false;
}

bool IsLifted(const engine::GameObject& control) {
  auto* layer = control.GetComponent<LiftedLayer>();
  return layer && layer->lifted;
}

}  // namespace purrlox
