// Splits a fishing cat's one looping animation at a pivot: the part before the
// pivot loops while the cat waits with its line out, and a catch plays the part
// after it once before the waiting part starts over.
#pragma once
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/parts.h"

namespace engine {
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine

namespace purrlox {

class SpinePlayInFrame : public engine::Component {
 public:
  static constexpr const char* kAnimation = "animation";

  // The display it plays, wired by the cat's builder. The cat's look calls into the
  // split before the fishing display first shows, so the parts are checked on first
  // need: when it wakes or at the first call, once.
  struct Parts {
    engine::SkeletonAnimation* skeletonAnimation = nullptr;
  };
  Parts parts;
  std::shared_ptr<engine::TrackEntry> trackEntry;
  float pivot = 0.5f;    // fraction of the animation where the catch begins
  float duration = 0;    // seconds of the whole animation
  bool isCatching = false;

  void Awake() override;

  // Restarts the animation on track 0 in its waiting part and remembers its length.
  void RefreshAnimationData();
  // Back to the start of the waiting part.
  void PlayIdleFishing();
  // Plays the catch part once, then returns to waiting.
  void PlayCatchFish();
  // Sets where the catch begins, as a fraction of the animation (clamped to 0..1).
  void SetPivotTime(float config);

 private:
  bool HasParts();
  engine::PartsOnce partsCheck;
};

}  // namespace purrlox
