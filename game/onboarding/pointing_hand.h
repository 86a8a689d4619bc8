// A pointing hand on the interface layer of the onboarding. It follows what it
// points at every frame: a world object (through the main camera), an interface
// element (its rectangle's centre) or a world point. Given a second object it
// sweeps from the first to the second again and again (a drag to make). With
// nothing to point at it hides its picture.
#pragma once
#include <memory>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace purrlox {

class PointingHand : public engine::Component {
 public:
  // Wired by its builder and checked when the hand wakes.
  struct Parts {
    engine::GameObject* visual = nullptr;  // the hand's picture (a child, pivot at the fingertip)
  };
  Parts parts;
  float sweepSeconds = 1;                // one pass from the first object to the second
  float restSeconds = 0.4f;              // pause at the end of each pass

  // Points at `target`; `worldOffset` moves the point in world units (world objects only).
  void PointAt(engine::GameObject* target, engine::Vec2 worldOffset = {});
  // Sweeps from `from` to `to`, restarting at `from` each pass.
  void Sweep(engine::GameObject* from, engine::GameObject* to);
  // Points at a fixed world point.
  void PointAtWorld(engine::Vec2 world);
  void Clear();
  bool IsPointing() const;
  // The object a sweep starts at (or the one pointed at), or null.
  engine::GameObject* SweepStart() const { return from.lock().get(); }

  void Awake() override;
  void LateUpdate() override;

  // The screen point (pixels, top-left origin) of an object: the centre of an
  // interface element, else its world position through the main camera.
  static bool ScreenPointOf(const engine::GameObject& o, engine::Vec2 worldOffset, engine::Vec2& out);

 private:
  std::weak_ptr<engine::GameObject> from, to;
  engine::Vec2 offset{};
  engine::Vec2 worldPoint{};
  bool useWorldPoint = false;
  float phase = 0;
};

}  // namespace purrlox
