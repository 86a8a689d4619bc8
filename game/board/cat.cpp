/*
 * Holds a cat's state and announces changes through callback lists, so the look and other
 * listeners react without this code knowing them. A method that changes a field does so first and
 * notifies after, because CatGraphic redraws by reading level, isEgg and isFishing back from the
 * cat. Opening an egg also raises a global event.
 */
#include "game/board/cat.h"

#include <limits>

#include "engine/engine.h"
#include "game/config/cat_data_collection.h"
#include "game/core/game_events.h"
#include "game/core/pooling_system.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/persistence/data_key.h"
#include "game/core/sound_controller.h"

namespace purrlox {

namespace {
CatDataCollection* FetchCatalogue(const engine::Component& c) {
  auto* data = GetService<DataService>(c);
  return data ? data->GetSingleData<CatDataCollection>(DataKey::CAT_DATA_COLLECTION) : nullptr;
}
}  // namespace

void Cat::Start() { catData = FetchCatalogue(*this); }

void Cat::SetLevel(int newLevel) {
  level = newLevel;
  OnUpdateLevel();
}

void Cat::UpgradeLevel() {
  // At the largest int the level stays put, since adding 1 would overflow; listeners are still
  // told.
  if (level < std::numeric_limits<int>::max()) level += 1;
  OnUpdateLevel();
}

void Cat::Unlock() {
  isEgg = false;
  OnUnlockCat();
  if (auto* effect = Singleton<PoolingSystem>::Instance(engine())->CreateNewObjectInPool(PoolID::UnlockCat))
    effect->transform.SetPosition(transform().Position());
  if (auto* sound = SoundController::instance(engine())) sound->PlaySFX(CONSTANCE_STRING::TAP_ITEM);
  Raise(MMOpenEggEvent(this));
}

void Cat::GoFishing() {
  isFishing = true;
  OnFishing();
}

void Cat::GoSpot() {
  isFishing = false;
  OnSpot();
}

void Cat::CatchFish() { OnCatchFish(); }
void Cat::CollectGold() { OnCollectGold(); }
void Cat::Rest() { OnRest(); }

const CatGameData& Cat::GetData() {
  // A pooled cat can be given a level and drawn before its Start has run, so the catalogue is
  // fetched here too.
  if (!catData) catData = FetchCatalogue(*this);
  if (!catData) {
    // Only reachable in a scene without the startup loader; the context's own empty
    // catalogue keeps the call safe.
    struct Fallback {
      CatDataCollection table{nullptr};
    };
    return engine().Local<Fallback>().table.GetCatData(level);
  }
  return catData->GetCatData(level);
}

}  // namespace purrlox
