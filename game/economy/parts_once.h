// The economy's windows and rows are often called before they first wake: a popup is
// filled in before it is shown, a row of a closed list gets its prices while hidden.
// Their parts are therefore checked on first need, when the component wakes or when
// such a call comes first, and only once: a missing part is logged a single time and
// the component stays disabled; the calls into it then do nothing.
#pragma once
#include <initializer_list>

#include "engine/scene/parts.h"

namespace purrlox {

class PartsOnce {
 public:
  bool Check(engine::Component& c, const char* component, std::initializer_list<engine::PartRef> parts) {
    if (!checked) {
      checked = true;
      complete = engine::CheckParts(c, component, parts);
    }
    return complete;
  }

 private:
  bool checked = false;
  bool complete = false;
};

}  // namespace purrlox
