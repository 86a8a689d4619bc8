/*
 * Fills the details popup from one booster row. Setup only writes the fields and leaves showing
 * the object to its caller; with a part missing it writes nothing.
 */
#include "game/economy/booster_infor_popup.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/engine.h"
#include "game/config/tables.h"
#include "game/economy/booster_item.h"
#include "game/economy/economy_texts.h"

namespace purrlox {

bool BoosterInforPopup::HasParts() {
  return partsCheck.Check(*this, "BoosterInforPopup",
                          {{"boosterName", parts.boosterName},
                           {"boosterID", parts.boosterID},
                           {"boosterDescription", parts.boosterDescription},
                           {"boosterImage", parts.boosterImage}});
}

// A popup that is not whole hides itself when it wakes.
void BoosterInforPopup::Awake() {
  if (!HasParts()) gameObject().SetActive(false);
}

void BoosterInforPopup::Setup(const Booster& booster) {
  if (!HasParts()) return;
  parts.boosterName->text = booster.boosterName;
  parts.boosterID->text = BoosterTitle(engine(), texts.get(), booster);
  // This line is composed in the player's language, so it takes the matching font; the name and
  // description are the table's own text.
  parts.boosterID->font = EconomyTexts::Font(engine());
  parts.boosterDescription->text = booster.description;
  parts.boosterImage->sprite = booster.image;
  // Follows the sprite assignment, because the native size is that of the current sprite.
  parts.boosterImage->SetNativeSize();
}

}  // namespace purrlox
