#include "engine/ui/canvas_group.h"

#include "engine/scene/game_object.h"

namespace engine {

GroupState GroupStateOf(const GameObject& object) {
  GroupState s;
  for (const GameObject* o = &object; o; o = o->Parent())
    for (auto& c : o->Components())
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->isActiveAndEnabled()) s.Apply(*g);
  return s;
}

}  // namespace engine
