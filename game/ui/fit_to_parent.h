// Shrinks its object, never grows it, so that it stays inside its parent's
// rectangle with a margin: a popup window remains whole on screen however large
// the player sets the interface scale.
#pragma once
#include "engine/scene/component.h"

namespace purrlox {

class FitToParent : public engine::Component {
 public:
  float margin = 24;  // reference units kept free on each side

  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
  void Apply();
};

}  // namespace purrlox
