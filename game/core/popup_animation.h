// Brings a popup on and off the screen through its animator: each time the popup
// is shown it plays `EnableAnimation`; a close calls AnimationDisable(), which plays
// `DisableAniamtion`, and the popup hides itself when that ends. A popup that
// covers the whole screen also switches the world's camera off while it is up.
#pragma once
#include <string>

#include "engine/scene/component.h"

namespace engine {
class Animator;
}

namespace purrlox {

class PopupAnimation : public engine::Component {
 public:
  std::string EnableAnimation = "PopupIn";
  std::string DisableAniamtion = "PopupOut";
  bool coversScreen = false;  // the world need not be drawn while the popup is fully up
  // The popup's animator, wired by its builder and checked when the popup wakes.
  struct Parts {
    engine::Animator* animator = nullptr;
  };
  Parts parts;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // End of the enable animation.
  void FinishEnable();
  // Starts the closing animation (the popup's close buttons call this); a second call while closing does nothing.
  void AnimationDisable();
  // End of the closing animation: hides the popup.
  void DisableObject();
  bool IsClosing() const { return closing; }

 private:
  void SetWorldCamera(bool on);
  bool closing = false;
};

// Closes the popup at or above `object` through its animation, or hides `object` when it has none.
void ClosePopup(engine::GameObject& object);

}  // namespace purrlox
