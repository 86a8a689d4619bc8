/*
 * Ties a room object to a booster by comparing the object's name with the table's IDs once, at
 * start, and opens the details popup for that row on a tap. Without a table or a matching ID
 * `booster` stays null and taps do nothing.
 */
#include "game/economy/booster_object.h"

#include "engine/engine.h"
#include "engine/input/pointer.h"
#include "engine/scene/parts.h"
#include "game/config/tables.h"
#include "game/core/service_center.h"
#include "game/economy/booster_infor_popup.h"
#include "game/persistence/data_key.h"

namespace purrlox {

void BoosterObject::Awake() {
  engine::CheckParts(*this, "BoosterObject", {{"boosterInforPopup", parts.boosterInforPopup}});
}

void BoosterObject::Start() {
  auto* data = GetService<DataService>(*this);
  auto* table = data ? data->GetSingleData<BoosterCollection>(DataKey::BOOSTER_COLLECTION) : nullptr;
  if (!table) return;
  for (const Booster& b : table->list)
    if (b.ID == gameObject().name) {
      // Points into the table's list, which therefore has to stay unchanged while this object
      // lives.
      booster = &b;
      return;
    }
}

void BoosterObject::OnPointerClick(const engine::PointerEvent& e) {
  if (engine().input.IsPointerOverUI(e.screenPosition)) return;
  if (!booster || !parts.boosterInforPopup->HasParts()) return;
  // Filled before it is shown, so the popup does not appear with the details of the booster tapped
  // before.
  parts.boosterInforPopup->Setup(*booster);
  parts.boosterInforPopup->gameObject().SetActive(true);
  if (!gameObject().Children().empty()) gameObject().Children().front()->SetActive(false);
}

}  // namespace purrlox
