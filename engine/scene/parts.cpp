/*
 * Logs every null part of a component, then disables the component once if there was any.
 */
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
  // During Awake this is enough: Scene tests enabledSelf afterwards and skips OnEnable and Start.
  if (!complete) c.SetEnabled(false);
  return complete;
}

}  // namespace engine
