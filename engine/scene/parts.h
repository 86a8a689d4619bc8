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

}  // namespace engine
