/*
 * An atomic counter gives each call a different number, from 0 up.
 */
#include "engine/core/type_slot.h"

#include <atomic>

namespace engine {

size_t NewTypeSlot() {
  static std::atomic<size_t> next{0};
  return next.fetch_add(1);
}

}  // namespace engine
