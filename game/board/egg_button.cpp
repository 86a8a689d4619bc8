/*
 * A tap opens the egg once: Unlock clears isEgg, so further taps do nothing.
 */
#include "game/board/egg_button.h"

#include "engine/scene/parts.h"
#include "game/board/cat.h"

namespace purrlox {

void EggButton::Awake() { engine::CheckParts(*this, "EggButton", {{"cat", parts.cat}}); }

void EggButton::OnPointerClick(const engine::PointerEvent&) {
  if (parts.cat->isEgg) parts.cat->Unlock();
}

}  // namespace purrlox
