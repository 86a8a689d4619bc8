/*
 * Places the picture each frame on a sine of the engine time and derives its facing from the
 * change in x since the previous frame.
 */
#include "game/garden/girl_2d.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"

namespace purrlox {

void Girl2D::Awake() { engine::CheckParts(*this, "Girl2D", {{"animator", parts.animator}}); }

void Girl2D::Start() {
  startPosition = transform().localPosition;
  lastX = startPosition.x;
}

void Girl2D::Update() {
  const float x = startPosition.x + std::sin(static_cast<float>(engine().time.time)) * m_MoveDistance;
  transform().localPosition = {x, startPosition.y};
  // At equal x the animator keeps its last direction.
  if (x != lastX) parts.animator->SetInteger("Dir", x > lastX ? 2 : 1);
  lastX = x;
}

}  // namespace purrlox
