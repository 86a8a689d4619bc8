#include "game/board/game_setup.h"

#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "game/board/cat.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/core/pooling_system.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/persistence/data_key.h"
#include "game/persistence/save_data.h"
#include "game/persistence/spot_data.h"

namespace purrlox {
using engine::Debug::Log;

void GameSetup::Awake() { engine::CheckParts(*this, "GameSetup", {{"spotManager", parts.spotManager}}); }

void GameSetup::Start() {
  PlaceSavedCats();
  // From now on the board shows everything the saved list held, so saves rebuild it.
  parts.spotManager->savedBoardPlaced = true;
}

void GameSetup::PlaceSavedCats() {
  if (!SaveData::IsTutorialDone(engine(), 2)) return;
  auto* data = GetService<DataService>(*this);
  auto* saved = data ? data->GetSingleData<SpotDataSave>(DataKey::SLOT_DATA) : nullptr;
  if (!saved) return;
  auto* pools = Singleton<PoolingSystem>::Instance(engine());
  for (const SpotData& entry : saved->list) {
    if (entry.catLevel <= 0) continue;
    Spot* spot = parts.spotManager->FindSpotByID(entry.id);
    if (!spot) {
      Log("Saved cat skipped, no spot with ID " + std::to_string(entry.id));
      continue;
    }
    // A second entry for one spot would leave the first cat seated nowhere.
    if (spot->isHaveCat()) {
      Log("Saved cat skipped, spot " + std::to_string(entry.id) + " already holds a cat");
      continue;
    }
    // Only spots the player has unlocked take cats: a saved entry never unlocks one.
    if (!spot->IsShown()) {
      Log("Saved cat skipped, spot " + std::to_string(entry.id) + " is locked");
      continue;
    }
    engine::GameObject* object = pools->CreateNewObjectInPool(PoolID::Cat);
    Cat* cat = object ? object->GetComponent<Cat>() : nullptr;
    if (!cat) continue;
    cat->isEgg = entry.isEgg;
    cat->SetLevel(entry.catLevel);
    cat->transform().SetPosition(spot->transform().Position() + engine::Vec2(0, 2.5f));
    Raise(MMAssignCatToSpotEvent(cat, spot));
  }
}

}  // namespace purrlox
