#include "game/board/spine_play_in_frame.h"

#include <algorithm>

#include "engine/anim/skeleton_animation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"

namespace purrlox {

void SpinePlayInFrame::Awake() {
  engine::CheckParts(*this, "SpinePlayInFrame", {{"skeletonAnimation", parts.skeletonAnimation}});
}

// A split kept disabled for a missing part leaves the display as it is; the cat's
// look calls it whether or not the fishing display has woken yet.
void SpinePlayInFrame::RefreshAnimationData() {
  isCatching = false;
  if (!enabled()) return;
  trackEntry = parts.skeletonAnimation->SetAnimation(0, kAnimation, true);
  duration = trackEntry ? trackEntry->Duration() : 0;
  PlayIdleFishing();
}

void SpinePlayInFrame::PlayIdleFishing() {
  isCatching = false;
  if (!enabled() || duration <= 0) return;
  // The waiting part is its own looping range, so it wraps without a visible jump.
  trackEntry = parts.skeletonAnimation->SetAnimationRange(0, kAnimation, 0, duration * pivot, true);
}

void SpinePlayInFrame::PlayCatchFish() {
  if (!enabled() || duration <= 0) return;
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
