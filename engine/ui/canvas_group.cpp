/*
 * Combines the enabled canvas groups from an object up to its topmost ancestor: alphas multiply,
 * and one false switch anywhere wins.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/game_object.h"

namespace engine {

GroupState GroupStateOf(const GameObject& object) {
  GroupState s;
  for (const GameObject* o = &object; o; o = o->Parent())
    for (auto& c : o->Components())
      if (c->Role() == ComponentRole::CanvasGroup && c->isActiveAndEnabled())
        s.Apply(*static_cast<const CanvasGroup*>(c.get()));
  return s;
}

}  // namespace engine
