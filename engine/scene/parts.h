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

// For components that are called before they first wake (a popup filled in before it
// is shown, a row of a closed list priced while hidden): the parts are checked on first
// need, when the component wakes or when such a call comes first, and only once, so a
// missing part is logged a single time; the component stays disabled and the calls
// into it then do nothing.
class PartsOnce {
 public:
  bool Check(Component& c, const char* component, std::initializer_list<PartRef> parts) {
    if (!checked) {
      checked = true;
      complete = CheckParts(c, component, parts);
    }
    return complete;
  }

 private:
  bool checked = false;
  bool complete = false;
};

}  // namespace engine
