// Context-scoped single-instance lookup used by the game's accessors: remembers one
// object per type in the engine context, so tests with their own context never share.
#pragma once
#include "engine/engine.h"

namespace engine {

// The remembered instance of T, or null (also when it was destroyed).
template <typename T>
T* RememberedInstance(Engine& e) {
  auto& list = e.Instances();
  const size_t i = TypeSlot<T>();
  if (i >= list.size()) return nullptr;
  const Engine::Instance& entry = list[i];
  if (!entry.component || entry.object.expired() || entry.raw->IsDestroyed()) return nullptr;
  return static_cast<T*>(entry.component);
}

template <typename T>
void Remember(Engine& e, T* instance) {
  auto& list = e.Instances();
  const size_t i = TypeSlot<T>();
  if (i >= list.size()) list.resize(i + 1);
  if (instance)
    list[i] = {instance->gameObject().Ref(), &instance->gameObject(), instance};
  else
    list[i] = {};
}

}  // namespace engine
