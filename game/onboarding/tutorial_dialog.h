// A speech dialog of the girl: her face and a bubble with one localised line. It
// slides down from above the screen when shown and back up when hidden.
#pragma once
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace purrlox {

class TutorialDialog : public engine::Component {
 public:
  static constexpr float kSlide = 700;  // reference units above the resting place

  // Shows the dialog and slides it in.
  void Show();
  // Slides the dialog out, then hides it; nothing when it is hidden.
  void Hide();
  // Hides it at once.
  void HideNow();
  bool IsShown() const;

 private:
  engine::Tween move;
};

}  // namespace purrlox
