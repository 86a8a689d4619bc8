/*
 * Slides the dialog between its resting place and `kSlide`, with a single tween handle shared by
 * showing and hiding.
 */
#include "game/onboarding/tutorial_dialog.h"

#include "engine/engine.h"

namespace purrlox {

void TutorialDialog::Show() {
  // Stops a running slide, so that a hide in progress doesn't work against this one.
  move.Kill();
  engine::GameObject& o = gameObject();
  o.SetActive(true);
  o.transform.localPosition = {0, kSlide};
  move = engine().tweens.LocalMove(o, {0, 0}, 0.45f).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void TutorialDialog::Hide() {
  // The object stays active until the slide out completes, so IsShown is still true during it.
  if (!IsShown()) return;
  move.Kill();
  std::weak_ptr<engine::GameObject> ref = gameObject().Ref();
  move = engine()
             .tweens.LocalMove(gameObject(), {0, kSlide}, 0.3f)
             .SetEase(engine::Ease::InQuad)
             .SetUpdate(true)
             .OnComplete([ref] {
               if (auto o = ref.lock()) o->SetActive(false);
             });
}

void TutorialDialog::HideNow() {
  move.Kill();
  gameObject().transform.localPosition = {0, 0};
  gameObject().SetActive(false);
}

bool TutorialDialog::IsShown() const { return gameObject().activeSelf(); }

}  // namespace purrlox
