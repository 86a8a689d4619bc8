// A small number for each type, handed out on first use: the index of the type's
// entry in a context's tables, found without comparing type names on every lookup.
// It says which type an entry is for and holds no state of any context.
#pragma once
#include <cstddef>

namespace engine {

size_t NewTypeSlot();

template <typename T>
size_t TypeSlot() {
  static const size_t slot = NewTypeSlot();
  return slot;
}

}  // namespace engine
