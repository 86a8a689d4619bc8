#include "game/board/spine_play_in_frame.h"

#include <algorithm>

#include "engine/anim/skeleton_animation.h"
#include "engine/scene/game_object.h"

namespace purrlox {

bool SpinePlayInFrame::HasParts() {
  return partsCheck.Check(*this, "SpinePlayInFrame", {{"skeletonAnimation", parts.skeletonAnimation}});
}

void SpinePlayInFrame::Awake() { HasParts(); }

// A split that is not whole leaves the display as it is.
void SpinePlayInFrame::RefreshAnimationData() {
  isCatching = false;
  if (!HasParts()) return;
  trackEntry = parts.skeletonAnimation->SetAnimation(0, kAnimation, true);
  duration = trackEntry ? trackEntry->Duration() : 0;
  PlayIdleFishing();
}

void SpinePlayInFrame::PlayIdleFishing() {
  isCatching = false;
  if (!HasParts() || duration <= 0) return;
  // The waiting part is its own looping range, so it wraps without a visible jump.
  trackEntry = parts.skeletonAnimation->SetAnimationRange(0, kAnimation, 0, duration * pivot, true);
}

void SpinePlayInFrame::PlayCatchFish() {
  if (!HasParts() || duration <= 0) return;
  isCatching = true;
  trackEntry = parts.skeletonAnimation->SetAnimationRange(0, kAnimation, duration * pivot, duration, false);
  if (!trackEntry) {
    isCatching = false;
    return;
  }
  trackEntry->onComplete = [this](engine::TrackEntry&) { PlayIdleFishing(); };
}

void SpinePlayInFrame::SetPivotTime(float config) { pivot = std::clamp(config, 0.0f, 1.0f); }

}  // namespace purrlox
