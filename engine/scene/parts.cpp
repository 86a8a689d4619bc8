#include "engine/scene/parts.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {

bool CheckParts(Component& c, const char* component, std::initializer_list<PartRef> parts) {
  bool complete = true;
  for (const PartRef& p : parts) {
    if (p.ref) continue;
    Debug::LogError(c.gameObject().name + ": " + component + " is missing its part " + p.name +
                    " (its builder did not wire it)");
    complete = false;
  }
  if (!complete) c.SetEnabled(false);
  return complete;
}

bool ShowChecked(Component& c) {
  c.gameObject().SetActive(true);
  if (c.isActiveAndEnabled()) return true;
  // Under a hidden parent it has not woken, so its parts are not known to be there.
  if (!c.enabled()) c.gameObject().SetActive(false);
  return false;
}

}  // namespace engine
