// Keeps its object whole inside its parent however large the player sets the
// interface scale. A window (minWidth 0) is shrunk, never grown, to fit with a
// margin. A band stretched across its parent (minWidth > 0) is laid out at least
// minWidth units wide, and shrunk to the parent's width when that is narrower,
// so a row of panels designed for that width never overlaps.
#pragma once
#include "engine/scene/component.h"

namespace purrlox {

class FitToParent : public engine::Component {
 public:
  float margin = 70;    // reference units kept free on each side of a window (room for a corner close button)
  float minWidth = 0;   // for a band: the width its contents are designed for

  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
  void Apply();
};

}  // namespace purrlox
