// Subscribing a component of the board to game events under its own address, so
// one call removes every subscription again when it is disabled.
#pragma once
#include "engine/engine.h"

namespace purrlox {

// Subscribes `self` to each listed event type.
template <typename... E, typename T>
void Listen(T* self) {
  (self->engine().events.template Subscribe<E>(static_cast<engine::EventListener<E>*>(self),
                                               static_cast<const void*>(self)),
   ...);
}

// Removes every subscription `self` made through Listen.
template <typename T>
void StopListening(T* self) {
  self->engine().events.UnsubscribeOwner(static_cast<const void*>(self));
}

}  // namespace purrlox
