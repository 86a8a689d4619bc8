// Marks the root object of a popup window. It is the engine's popup layer: an
// open popup draws above those opened before it, dims the screen under it and
// keeps every touch from the board and the interface below it; Escape closes
// the top one. The driver's dump lists the open popups, top first.
#pragma once
#include "engine/ui/popup_layer.h"

namespace purrlox {

class PopupMarker : public engine::PopupLayer {};

}  // namespace purrlox
