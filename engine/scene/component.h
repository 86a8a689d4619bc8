// Base of every behaviour. The engine calls the hooks in a fixed order (see scene.h):
// Awake once when the object first becomes active, OnEnable each time it becomes
// enabled, Start once before the first Update, OnDisable, OnDestroy. A component
// that does not override Update/LateUpdate is never visited per frame.
#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/events/event_bus.h"
#include "engine/routine/scheduler.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
struct PointerEvent;

// What the UI walk and the world raycast need to know of a component, told by a
// virtual call: they visit every component on each pointer event, and a type
// test per component per event costs more than the rest of the frame.
enum class ComponentRole : unsigned char {
  Other, RectTransform, Canvas, CanvasGroup, ScrollList, Button, Graphic, Collider
};

class Component;

// The role of exactly class T (specialised next to each class that has one).
template <typename T>
struct RoleOf {
  static constexpr ComponentRole value = ComponentRole::Other;
};

// `c` as a T, or null: told by role for the classes that have one, else by a type test.
template <typename T>
T* ComponentAs(Component* c);

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner; }
  Transform& transform() const;
  // Kept on the component: it is reached on nearly every call a component makes.
  Engine& engine() const { return *eng; }

  bool enabled() const { return enabledSelf; }
  void SetEnabled(bool value);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const { return live; }
  bool IsStarted() const { return started; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationQuit() {}

  // Pointer hooks, for objects under a collider or a UI graphic. Down/drag/up go to
  // the object pressed even when the pointer has left it; click needs the release
  // over the same object.
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  // The mouse wheel over this object (or a child that does not take it).
  virtual void OnScroll(const PointerEvent&) {}
  // True when this component wants pointer events (overridden by handlers).
  virtual bool HandlesPointer() const { return false; }
  // Which of the kinds above this is (each of those classes says so; others are Other).
  virtual ComponentRole Role() const { return ComponentRole::Other; }
  // True on a canvas whose tree takes no pointer presses: raycasts skip it, so changes
  // below it leave the UI's kept hit list as it is.
  virtual bool TakesNoTouches() const { return false; }
  // True when this component takes the mouse wheel.
  virtual bool HandlesScroll() const { return false; }

  // Routines owned by this component; they stop when its object is hidden or destroyed.
  RoutineHandle StartCoroutine(Routine routine);
  RoutineHandle StartCoroutine(const std::string& name, Routine routine);
  void StopCoroutine(const std::string& name);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Subscribes this component to each listed event type (it must implement
  // EventListener<E>; the listener base is a sibling of Component, hence the cross-cast).
  template <typename... E>
  void SubscribeEvents() {
    (Bus().Subscribe<E>(dynamic_cast<EventListener<E>*>(this), this), ...);
  }
  template <typename... E>
  void UnsubscribeEvents() {
    (Bus().Unsubscribe<E>(dynamic_cast<EventListener<E>*>(this)), ...);
  }
  // Removes every subscription this component made, of every type.
  void UnsubscribeAllEvents() { Bus().UnsubscribeOwner(this); }
  // Raises an event on the engine's bus.
  template <typename E>
  void Raise(const E& event) {
    Bus().Raise(event);
  }

 private:
  friend class GameObject;
  friend class Scene;
  EventBus& Bus() const;

  GameObject* owner = nullptr;
  Engine* eng = nullptr;
  uint64_t order = 0;  // when it was added to the scene: the order of the per-frame calls
  bool enabledSelf = true;
  bool awoken = false;
  bool started = false;
  bool live = false;
  bool destroyed = false;
  bool wantsUpdate = false;
  bool wantsLateUpdate = false;
};

template <typename T>
T* ComponentAs(Component* c) {
  constexpr ComponentRole role = RoleOf<std::remove_const_t<T>>::value;
  if constexpr (role != ComponentRole::Other)
    return c && c->Role() == role ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}

}  // namespace engine
