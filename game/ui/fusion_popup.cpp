/*
 * Showing activates the object, counts the showing and stores the merge level; disabling it runs
 * OnFinish if set.
 */
#include "game/ui/fusion_popup.h"

#include "engine/scene/game_object.h"

namespace purrlox {

void FusionPopup::Show(int levelFrom) {
  gameObject().SetActive(true);
  ++shownCount;
  Setup(levelFrom);
}

void FusionPopup::Setup(int levelFusion) { level = levelFusion; }

void FusionPopup::OnDisable() {
  if (OnFinish) OnFinish();
}

}  // namespace purrlox
