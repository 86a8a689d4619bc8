// Dragging a cat: a touch on the cat becomes a drag once it leaves the dead zone,
// and the release decides what happens (merge, swap, move, recycle or back home).
// It only decides and raises the event; the other board systems act on it.
#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace purrlox {

class Cat;
class Recycle;
class Spot;

class MoveSystem : public engine::Component {
 public:
  static constexpr float deadZone = 0.25f;     // world units a drag must leave before the cat moves
  static constexpr float tapDistance = 0.15f;  // a release this close to the press...
  static constexpr float tapTime = 0.25f;      // ...this soon after it is a tap
  static constexpr float recycleDistance = 2.0f;

  bool canMove = true;
  bool isMoving = false;
  // The dragged cat (on this object) and the crate it can be thrown into, wired by
  // the cat's builder and checked when the component wakes.
  struct Parts {
    Cat* movingCat = nullptr;
    Recycle* recycle = nullptr;
  };
  Parts parts;
  engine::Vec2 touchPosition{};
  float touchTime = 0;

  void Awake() override;
  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

  // True when the current touch lies over an interface element.
  bool IsPointerOverUIObject() const;

 private:
  void SendHome();
  void Finish();
};

}  // namespace purrlox
