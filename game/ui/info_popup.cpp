/*
 * Every way of choosing a cat ends in ShowLevel, which limits the level to the catalogue,
 * remembers it and, if the popup is active, fills in the texts, picture and bars. Opening the
 * popup runs it again with the remembered level, so a choice made while hidden appears then.
 */
#include "game/ui/info_popup.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/config/cat_data_collection.h"
#include "game/core/service_center.h"
#include "game/config/template_list.h"
#include "game/persistence/data_key.h"
#include "game/persistence/data_service.h"
#include "game/persistence/save_data.h"
#include "game/core/language_table.h"
#include "game/core/service_extension.h"

namespace purrlox {

bool InfoPopup::Fetch() {
  // Asks the data service again on each call until the collection is found, then keeps the
  // pointers.
  if (!catDataCollection)
    if (auto* data = GetService<DataService>(*this)) {
      templateList = data->GetSingleData<TemplateList>(DataKey::TEMPLATE);
      catDataCollection = data->GetSingleData<CatDataCollection>(DataKey::CAT_DATA_COLLECTION);
    }
  return catDataCollection != nullptr;
}

void InfoPopup::Awake() {
  engine::CheckParts(*this, "InfoPopup",
                     {
                         {"catName", parts.catName},
                         {"catLevel", parts.catLevel},
                         {"revenueProgress", parts.revenueProgress},
                         {"fishingRateProgress", parts.fishingRateProgress},
                         {"lockImage", parts.lockImage},
                         {"iconAnimation", parts.iconAnimation},
                     });
}

void InfoPopup::OnEnable() { ShowLevel(currentLevel); }

void InfoPopup::Setup(const CatGameData& catData) { ShowLevel(catData.level); }

void InfoPopup::Next() {
  // Fetch must come first, since the total is read from the collection it loads.
  if (!Fetch() || currentLevel >= catDataCollection->GetTotalCat()) return;
  ShowLevel(currentLevel + 1);
}

void InfoPopup::Prev() {
  if (currentLevel <= 1) return;
  ShowLevel(currentLevel - 1);
}

void InfoPopup::ShowLevel(int level) {
  if (!Fetch()) return;
  const int total = catDataCollection->GetTotalCat();
  // With 20 cats, 0 becomes 1 and 25 becomes 20.
  currentLevel = level < 1 ? 1 : (level > total ? total : level);
  // Hidden, or not yet woken and checked: the level shows when the catalogue opens.
  if (!isActiveAndEnabled()) return;
  // If the highest unlocked level is 7, level 7 shows its cat and level 8 is locked.
  const bool locked = currentLevel > SaveData::HighestCatUnlock(engine());
  const CatGameData& cat = catDataCollection->GetCatData(currentLevel);
  parts.catName->text = locked ? GetText(*this, TextName::whoCat) : cat.catName;
  UpdateFont(*this, *parts.catName);
  parts.catLevel->text = std::to_string(currentLevel);
  parts.lockImage->SetActive(locked);
  parts.iconAnimation->gameObject().SetActive(!locked);
  if (!locked) parts.iconAnimation->sprite = cat.catIcon;
  // Both bars show the place in the catalogue: level 5 of 20 gives 0.25. Without the casts the
  // integer division would give 0 below the last level.
  const float fill = static_cast<float>(currentLevel) / static_cast<float>(total);
  parts.revenueProgress->fillAmount = fill;
  parts.fishingRateProgress->fillAmount = fill;
}

}  // namespace purrlox
