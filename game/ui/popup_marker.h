// Marks the root object of a popup window, so tools (the driver's dump, the
// window's input blocker) can list which popups are open.
#pragma once
#include "engine/scene/component.h"

namespace purrlox {

class PopupMarker : public engine::Component {};

}  // namespace purrlox
