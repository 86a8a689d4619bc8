#include "game/economy/booster_infor_popup.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/engine.h"
#include "game/config/tables.h"
#include "game/economy/booster_item.h"
#include "game/economy/economy_texts.h"

namespace purrlox {

void BoosterInforPopup::Setup(const Booster& booster) {
  if (boosterName) boosterName->text = booster.boosterName;
  if (boosterID) {
    boosterID->text = BoosterTitle(engine(), texts.get(), booster);
    boosterID->font = EconomyTexts::Font(engine());
  }
  if (boosterDescription) boosterDescription->text = booster.description;
  if (boosterImage) {
    boosterImage->sprite = booster.image;
    boosterImage->SetNativeSize();
  }
}

}  // namespace purrlox
