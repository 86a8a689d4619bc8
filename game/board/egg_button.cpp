#include "game/board/egg_button.h"

#include "engine/scene/game_object.h"
#include "game/board/cat.h"

namespace purrlox {

void EggButton::OnPointerClick(const engine::PointerEvent&) {
  if (!cat) cat = gameObject().GetComponentInParent<Cat>();
  if (cat && cat->isEgg) cat->Unlock();
}

}  // namespace purrlox
