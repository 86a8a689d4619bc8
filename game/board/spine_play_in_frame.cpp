#include "game/board/spine_play_in_frame.h"

#include <algorithm>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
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
  engine::SkeletonAnimation* display = parts.skeletonAnimation;
  // A loop with a length starts straight in its waiting part; the whole loop is set
  // only when there is none to split (no length, or no such clip, which logs).
  const engine::SkeletonData* data = display->Data().get();
  const engine::SkeletonClip* clip = data ? data->FindAnimation(kAnimation) : nullptr;
  if (clip && clip->duration > 0) {
    duration = clip->duration;
  } else {
    trackEntry = display->SetAnimation(0, kAnimation, true);
    duration = trackEntry ? trackEntry->Duration() : 0;
  }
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
