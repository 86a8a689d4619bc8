// Turns mouse and touch input into pointer events for UI elements and world
// colliders. Backends queue raw pointer changes; the frame loop dispatches them.
// UI elements take presses topmost first; world colliders receive touches whether
// or not the UI covers the point (components test IsPointerOverUI themselves),
// except while an open popup covers the screen: then only what lies in or above
// the top popup gets input. A world touch goes to the topmost collider under the
// pointer. The mouse wheel goes to the nearest element under the pointer that takes it.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/keys.h"
#include "engine/input/pointer.h"

namespace engine {

class Button;
class Engine;
class Component;
class GameObject;

class InputSystem {
 public:
  explicit InputSystem(Engine& engine) : eng(engine) {}

  // Backends: queue a pointer change at a screen point (pixels, origin top-left).
  void QueuePointer(PointerPhase phase, Vec2 screen, int pointerId = 0);
  // Backends: queue `notches` of the mouse wheel at a screen point (positive: down a list).
  void QueueScroll(Vec2 screen, float notches);
  // Backends: queue a key press; dispatching raises a KeyPressEvent on the event bus.
  void QueueKey(Key key);
  // Frame loop: dispatch everything queued, in order.
  void Dispatch();

  // The UI raycast: UI objects under a screen point, topmost first. Set by the UI layer.
  std::function<void(Vec2 screen, std::vector<GameObject*>& hits)> uiRaycaster;
  // True when any UI element (or an open popup's backdrop) is under `screen`.
  bool IsPointerOverUI(Vec2 screen) const;
  // Topmost world object with a collider under world point `world`, or null.
  GameObject* WorldRaycast(Vec2 world) const;

  // Runs after every button click, whichever way it came (the interface's click sound).
  std::function<void(const Button&)> onButtonClick;

  Vec2 PointerScreen() const { return pointer; }
  Vec2 PointerWorld() const;
  bool IsPressed() const { return pressed; }

 private:
  struct Queued {
    PointerPhase phase;
    Vec2 screen;
    int id;
    float scroll = 0;
    Key key = Key::Escape;
    bool isKey = false;
  };
  void Deliver(const std::weak_ptr<GameObject>& target, const PointerEvent& e, int which);
  // What one UI raycast at a point tells a press: the UI object that takes it and
  // whether an open popup keeps it from the world.
  struct UiProbe {
    GameObject* handler = nullptr;
    bool worldBlocked = false;
  };
  UiProbe ProbeUi(Vec2 screen) const;
  GameObject* UiScrollerUnder(Vec2 screen) const;
  static GameObject* TopHandler(const std::vector<GameObject*>& hits);

  Engine& eng;
  std::vector<Queued> queue;
  Vec2 pointer{};
  bool pressed = false;
  std::weak_ptr<GameObject> pressedWorld;
  std::weak_ptr<GameObject> pressedUi;
  // Buffers reused from call to call, so handling input allocates nothing.
  mutable std::vector<GameObject*> hitScratch;
  std::vector<Component*> deliverScratch;
  std::vector<Queued> dispatchScratch;
};

}  // namespace engine
