/*
 * Fills and shows the new-cat window: Setup takes a cat level and writes the bars, texts and
 * picture, while waking, opening and closing only handle visibility.
 */
#include "game/economy/new_cat_popup.h"

#include <string>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/config/cat_data_collection.h"
#include "game/core/service_center.h"
#include "game/economy/popup_motion.h"
#include "game/persistence/data_key.h"

namespace purrlox {

bool NewCatPopup::HasParts() {
  return partsCheck.Check(*this, "NewCatPopup",
                          {{"resultCat", parts.resultCat},
                           {"progressRevenue", parts.progressRevenue},
                           {"progressSpeed", parts.progressSpeed},
                           {"nameText", parts.nameText},
                           {"levelText", parts.levelText}});
}

// A popup that is not whole hides itself when it wakes.
void NewCatPopup::Awake() {
  if (!HasParts()) gameObject().SetActive(false);
}

void NewCatPopup::OnEnable() { PlayOpen(gameObject()); }

void NewCatPopup::Setup(int levelFusion) {
  if (!HasParts()) return;
  if (!catDataCollection)
    if (auto* data = GetService<DataService>(*this))
      catDataCollection = data->GetSingleData<CatDataCollection>(DataKey::CAT_DATA_COLLECTION);
  level = levelFusion;
  // Both operands are cast because integer division would give 0 for every level below catTotal. A
  // level at half of catTotal fills both bars halfway.
  const float fraction = static_cast<float>(levelFusion) / static_cast<float>(CatDataCollection::catTotal);
  for (engine::Image* bar : {parts.progressRevenue, parts.progressSpeed}) bar->fillAmount = fraction;
  parts.levelText->text = "Lv." + std::to_string(levelFusion);
  // Without the collection the bars and the level are already set, while the name and picture keep
  // what they showed before.
  if (!catDataCollection) return;
  const CatGameData& cat = catDataCollection->GetCatData(levelFusion);
  parts.nameText->text = cat.catName;
  parts.resultCat->sprite = cat.catIcon;
  // Has to follow the sprite, since the size is taken from it.
  parts.resultCat->SetNativeSize();
}

void NewCatPopup::Close() { CloseWithAnimation(gameObject()); }

}  // namespace purrlox
