// The popup that announces a newly reached cat level after a merge. It keeps the
// level it was set up with; its pictures and buttons are drawn by the UI.
#pragma once
#include <functional>

#include "engine/scene/component.h"

namespace purrlox {

class FusionPopup : public engine::Component {
 public:
  int level = 0;       // the level of the two merged cats
  int shownCount = 0;  // times the popup was shown this run
  std::function<void()> OnFinish;  // run when the popup closes

  void OnDisable() override;

  // Shows the popup's object and sets it up for a merge from `levelFrom`.
  void Show(int levelFrom);
  // Sets the popup up for a merge of two cats of `levelFusion`.
  void Setup(int levelFusion);
};

}  // namespace purrlox
