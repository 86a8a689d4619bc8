// Context-scoped single-instance lookup used by the game's accessors: remembers one
// object per type in the engine context, so tests with their own context never share.
#pragma once
#include <typeindex>

#include "engine/engine.h"

namespace engine {

// The remembered instance of T, or null (also when it was destroyed).
template <typename T>
T* RememberedInstance(Engine& e) {
  auto& map = e.Instances();
  auto it = map.find(std::type_index(typeid(T)));
  if (it == map.end()) return nullptr;
  auto o = it->second.lock();
  if (!o || o->IsDestroyed()) return nullptr;
  return o->GetComponent<T>();
}

template <typename T>
void Remember(Engine& e, T* instance) {
  auto& map = e.Instances();
  if (instance)
    map[std::type_index(typeid(T))] = instance->gameObject().Ref();
  else
    map.erase(std::type_index(typeid(T)));
}

}  // namespace engine
