/*
 * Runs a timed loop that waits, tries to drop an egg and waits again. Start leads into it through
 * StartSpawn, at once or by way of a waiting coroutine, and the shared flag isStart both ends that
 * wait and keeps a second loop from starting. A drop takes a cat from the pool, dresses it as an
 * egg above an empty spot and leaves the assignment to whoever handles the raised event.
 */
#include "game/garden/random_spawn_system.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/board/cat.h"
#include "game/config/cat_data_collection.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/core/game_events.h"
#include "game/core/pooling_system.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/persistence/data_key.h"
#include "game/persistence/data_service.h"
#include "game/persistence/player_data.h"
#include "game/persistence/save_data.h"

namespace purrlox {

namespace {
constexpr const char* kSpawnRoutine = "IESpawn";
constexpr int kOftenBought = 7;  // purchases above which a level counts
constexpr int kLevelOffset = 5;
}  // namespace

void RandomSpawnSystem::Start() {
  if (auto* data = GetService<DataService>(*this)) {
    if (!catDataCollection) catDataCollection = data->GetSingleData<CatDataCollection>(DataKey::CAT_DATA_COLLECTION);
    if (!playerData) playerData = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  }
  if (SaveData::IsTutorialDone(engine(), 2)) {
    StartSpawn();
    return;
  }
  // The drops begin when the core tutorial ends, whether or not its end calls StartSpawn.
  StartCoroutine(WaitForTutorial());
}

engine::Routine RandomSpawnSystem::WaitForTutorial() {
  co_await engine::Until([this] { return isStart || SaveData::IsTutorialDone(engine(), 2); });
  StartSpawn();
}

void RandomSpawnSystem::StartSpawn() {
  if (isStart) return;
  engine::Debug::Log("Start random spawn");
  isStart = true;
  StartCoroutine(kSpawnRoutine, IESpawn());
}

int RandomSpawnSystem::EggLevel() const {
  // With nine levels bought 8 or more times the result is 9 - 5 = 4; a level bought exactly 7
  // times does not count. Six such levels or fewer, or no player data, give 1.
  int often = 0;
  if (playerData)
    often = static_cast<int>(std::count_if(playerData->catShoppingTimes.begin(), playerData->catShoppingTimes.end(),
                                           [](int times) { return times > kOftenBought; }));
  return std::max(1, often - kLevelOffset);
}

bool RandomSpawnSystem::SpawnEgg() {
  std::vector<Spot*> empty = Singleton<SpotManager>::Instance(engine())->FindEmptySpots();
  // Tested before the pool is asked, so a full board takes no cat out of it.
  if (empty.empty()) return false;
  engine::GameObject* o = Singleton<PoolingSystem>::Instance(engine())->CreateNewObjectInPool(PoolID::Cat);
  Cat* cat = o ? o->GetComponent<Cat>() : nullptr;
  if (!cat) return false;
  Spot* spot = empty.front();
  cat->isEgg = true;
  cat->isFree = true;
  cat->isFishing = false;
  o->transform.SetPosition(spot->transform().Position() + engine::Vec2(0, kDropHeight));
  cat->SetLevel(EggLevel());
  Raise(MMAssignCatToSpotEvent(cat, spot));
  return true;
}

engine::Routine RandomSpawnSystem::IESpawn() {
  // The first egg comes one full delay after the start, and a failed drop is not retried before
  // the next round.
  co_await engine::Wait(delayTime);
  while (true) {
    SpawnEgg();
    co_await engine::Wait(delayTime);
  }
}

}  // namespace purrlox
