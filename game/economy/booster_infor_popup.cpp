#include "game/economy/booster_infor_popup.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/config/tables.h"

namespace purrlox {

void BoosterInforPopup::Setup(const Booster& booster) {
  if (boosterName) boosterName->text = booster.boosterName;
  if (boosterID) boosterID->text = booster.ID;
  if (boosterDescription) boosterDescription->text = booster.description;
  if (boosterImage) {
    boosterImage->sprite = booster.image;
    boosterImage->SetNativeSize();
  }
}

}  // namespace purrlox
