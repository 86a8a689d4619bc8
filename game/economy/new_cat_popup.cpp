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

void NewCatPopup::OnEnable() { PlayOpen(gameObject()); }

void NewCatPopup::Setup(int levelFusion) {
  if (!catDataCollection)
    if (auto* data = GetService<DataService>(*this))
      catDataCollection = data->GetSingleData<CatDataCollection>(DataKey::CAT_DATA_COLLECTION);
  level = levelFusion;
  const float fraction = static_cast<float>(levelFusion) / static_cast<float>(CatDataCollection::catTotal);
  for (engine::Image* bar : {progressRevenue, progressSpeed})
    if (bar) bar->fillAmount = fraction;
  if (levelText) levelText->text = "Lv." + std::to_string(levelFusion);
  if (!catDataCollection) return;
  const CatGameData& cat = catDataCollection->GetCatData(levelFusion);
  if (nameText) nameText->text = cat.catName;
  if (resultCat) {
    resultCat->sprite = cat.catIcon;
    resultCat->SetNativeSize();
  }
}

void NewCatPopup::Close() { CloseWithAnimation(gameObject()); }

}  // namespace purrlox
