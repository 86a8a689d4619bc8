// A checked link to a component on another object: it reads as null once that
// object is destroyed, so a UI element never touches a freed sibling (a
// slider's fill image, a scroll list's content).
#pragma once
#include <memory>

#include "engine/scene/game_object.h"

namespace engine {

template <typename T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(T* c) { *this = c; }  // NOLINT: plain assignment from a pointer reads best at call sites
  ComponentRef& operator=(T* c) {
    ptr = c;
    owner = c ? c->gameObject().Ref() : std::weak_ptr<GameObject>{};
    return *this;
  }
  // The component, or null when unset or its object was destroyed.
  T* get() const {
    if (!ptr) return nullptr;
    auto o = owner.lock();
    return o && !o->IsDestroyed() ? ptr : nullptr;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* ptr = nullptr;
  std::weak_ptr<GameObject> owner;
};

}  // namespace engine
