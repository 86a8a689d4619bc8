/*
 * Loops a sleeping animation and switches a dialog object on when tapped.
 */
#include "game/garden/mom.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"

namespace purrlox {

void Mom::Awake() { engine::CheckParts(*this, "Mom", {{"momDialog", parts.momDialog}}); }

void Mom::Start() {
  // The skeleton is optional: without one on this object she does not animate but still answers
  // taps.
  if (auto* skeleton = gameObject().GetComponent<engine::SkeletonAnimation>()) skeleton->SetAnimation(0, "Sleep", true);
}

void Mom::OnPointerDown(const engine::PointerEvent&) {
  if (engine().input.IsPointerOverUI(engine().input.PointerScreen())) return;
  parts.momDialog->SetActive(true);
}

}  // namespace purrlox
