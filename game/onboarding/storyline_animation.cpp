/*
 * Plays the entrance as one tween sequence, rebuilt whenever the component is enabled and killed
 * when it is disabled. OnEnable first hides the label and puts the panel at `startX`, since MoveIn
 * slides from wherever the panel stands.
 */
#include "game/onboarding/storyline_animation.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/parts.h"

namespace purrlox {

void StorylineAnimation::Awake() {
  engine::CheckParts(*this, "StorylineAnimation",
                     {{"root", parts.root},
                      {"dialog", parts.dialog},
                      {"tapContinueText", parts.tapContinueText},
                      {"character", parts.character}});
}

void StorylineAnimation::OnEnable() {
  parts.tapContinueText->SetActive(false);
  parts.root->transform.localPosition = {startX, parts.root->transform.localPosition.y};
  MoveIn();
}

void StorylineAnimation::OnDisable() { sequence.Kill(); }

void StorylineAnimation::MoveIn() {
  auto& tweens = engine().tweens;
  // Ends an earlier entrance so that two sequences don't move the same objects.
  sequence.Kill();
  sequence = tweens.Sequence();
  engine::GameObject& root = *parts.root;
  engine::GameObject& dialog = *parts.dialog;
  dialog.transform.localScale = {0.2f, 0.2f};
  dialog.transform.localRotation = 12;
  // The panel's layout place is the screen's middle, so local x 0 is world x 0.
  sequence.Insert(0.2f, tweens.LocalMove(root, {0, root.transform.localPosition.y}, 0.5f).SetEase(engine::Ease::OutBack));
  sequence.Insert(0.7f, tweens.Scale(dialog, {1, 1}, 0.5f).SetEase(engine::Ease::OutBack));
  sequence.Insert(0.7f, tweens.Rotate(dialog, 0, 0.5f).SetEase(engine::Ease::OutBack));
  std::weak_ptr<engine::GameObject> label = parts.tapContinueText->Ref();
  // The label comes 2 seconds after the bubble started to pop up.
  sequence.AppendInterval(std::max(0.0f, 2.7f - sequence.Duration()));
  // The weak reference lets the callback pass over a label destroyed in the meantime.
  sequence.AppendCallback([label] {
    if (auto o = label.lock()) o->SetActive(true);
  });
  sequence.SetUpdate(true);
}

void StorylineAnimation::MoveOut() { gameObject().SetActive(false); }

}  // namespace purrlox
