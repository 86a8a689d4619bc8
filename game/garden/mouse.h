// The mouse figure: it pops out of the lawn ("xuathien"), looks around ("lap")
// for 3 s and hides again. A tap in time catches it and opens the catch popup.
#pragma once
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class SkeletonAnimation;
}  // namespace engine

namespace purrlox {

class Mouse : public engine::Component {
 public:
  static constexpr float kShowTime = 3;    // seconds it stays out
  static constexpr float kShownScale = 0.7f;
  static constexpr float kHideTime = 0.3f;  // seconds of the shrink when it hides

  // Wired by its builder and checked when the component wakes.
  struct Parts {
    engine::SkeletonAnimation* skeletonAnimation = nullptr;  // on its own object
    engine::BoxCollider2D* boxCollider = nullptr;            // its tap target, on only while it is out
    engine::GameObject* particle = nullptr;    // the sparkle burst around it
    engine::GameObject* catchPopup = nullptr;  // opened when it is caught
  };
  Parts parts;
  bool isShow = false;
  float showTime = 0;  // seconds since it appeared

  void Awake() override;
  void Update() override;
  bool HandlesPointer() const override { return true; }
  // Catches it unless the touch is over the interface.
  void OnPointerDown(const engine::PointerEvent& e) override;

  // Pops it up at (x, y); z is ignored (it keeps its own depth).
  void ShowMouse(float x, float y, float z);
  // Shrinks it away and ends the visit.
  void HideMouse();
  // "xuathien" once, then "lap" looping.
  void StartAnimation();
  // Caught: it hides and the catch popup opens. Nothing happens once it is hiding.
  void ClickMouse();

 private:
  engine::Tween shrink;
};

}  // namespace purrlox
