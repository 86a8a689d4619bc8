// The three single-instance accessors of the game's managers. Instances are
// remembered in the registry of the engine context they are given, so separate
// contexts never share.
#pragma once
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/engine.h"
#include "engine/scene/singleton.h"

namespace purrlox {

namespace detail {
std::string ShortTypeName(const char* mangled);
std::mutex& SingletonMutex();
}  // namespace detail

// Finds a T in the scene, or creates "(singleton) <type>" holding one; remembered.
template <typename T>
class Singleton {
 public:
  static T* Instance(engine::Engine& e) {
    std::lock_guard<std::mutex> lock(detail::SingletonMutex());
    if (T* t = engine::RememberedInstance<T>(e)) return t;
    T* found = e.scene.FindObjectOfType<T>();
    if (!found) {
      auto* o = e.scene.CreateObject("(singleton) " + detail::ShortTypeName(typeid(T).name()));
      found = o->AddComponent<T>();
    }
    engine::Remember<T>(e, found);
    return found;
  }
};

// Finds a T in the scene, or creates an object named after the type that survives scene loads.
// A MySingleton component made while another instance exists destroys its own object
// (call MySingleton<T>::Claim(this) from the component's Awake).
template <typename T>
class MySingleton {
 public:
  static T* Instance(engine::Engine& e) {
    if (T* t = engine::RememberedInstance<T>(e)) return t;
    T* found = e.scene.FindObjectOfType<T>();
    if (!found) {
      auto* o = e.scene.CreateObject(detail::ShortTypeName(typeid(T).name()));
      o->DontDestroyOnLoad();
      found = o->AddComponent<T>();
    }
    engine::Remember<T>(e, found);
    return found;
  }
  static bool IsActive(engine::Engine& e) { return engine::RememberedInstance<T>(e) != nullptr; }
  // Returns true when `self` became (or already was) the instance; false when it destroyed itself.
  static bool Claim(T* self) {
    engine::Engine& e = self->engine();
    T* current = engine::RememberedInstance<T>(e);
    if (!current) {
      engine::Remember<T>(e, self);
      self->gameObject().DontDestroyOnLoad();
      return true;
    }
    if (current == self) return true;
    e.scene.Destroy(&self->gameObject());
    return false;
  }
};

// Finds a T in the scene and remembers it; never creates one (may be null).
template <typename T>
class SimpleSingleton {
 public:
  static T* Instance(engine::Engine& e) {
    if (T* t = engine::RememberedInstance<T>(e)) return t;
    T* found = e.scene.FindObjectOfType<T>();
    if (found) engine::Remember<T>(e, found);
    return found;
  }
};

}  // namespace purrlox
