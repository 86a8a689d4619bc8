// A component's references to the objects its builder wired ("parts"), listed once
// and checked once when the component wakes. A missing part is an error that names
// the object, the component and the part, and the component stays disabled, so the
// code that uses the parts relies on them instead of checking them at every use.
#pragma once
#include <initializer_list>

namespace engine {

class Component;

struct PartRef {
  const char* name;
  const void* ref;
};

// True when every part is set; otherwise logs each missing one and disables `c`.
bool CheckParts(Component& c, const char* component, std::initializer_list<PartRef> parts);

// A fixed list of parts (the rows of a list) checked as one part: set when every entry is.
template <typename List>
const void* EveryPart(const List& list) {
  for (const auto* p : list)
    if (!p) return nullptr;
  return &list;
}

// Shows the object of a component that starts hidden (a popup), which wakes the
// component the first time and so checks its parts. True when the component then
// runs; false, with the object hidden again, when its parts are incomplete (a
// half-wired window never shows), and false under a hidden parent.
bool ShowChecked(Component& c);

}  // namespace engine
