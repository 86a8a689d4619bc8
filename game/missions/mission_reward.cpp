/*
 * Works out gold rewards and pays claims. GetGoldReward reads the capacity of the highest unlocked
 * cat and hands it to GoldRewardFor for the arithmetic; ClaimMission checks the entry, pays gold
 * or gems, and marks the entry claimed last.
 */
#include "game/missions/mission_reward.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/config/cat_data_collection.h"
#include "game/config/tables.h"
#include "game/core/game_events.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/economy/gold_controller.h"
#include "game/missions/mission_kinds.h"
#include "game/persistence/data_key.h"
#include "game/persistence/data_service.h"
#include "game/persistence/mission_data.h"
#include "game/persistence/player_data.h"
#include "game/persistence/save_data.h"
#include "game/social/facebook_tracking.h"

namespace purrlox {

namespace {
DataService* Store(engine::Engine& e) {
  auto* sc = ServiceCenter::instance(e);
  return sc ? sc->GetService<DataService>() : nullptr;
}
}  // namespace

int32_t GoldRewardFor(double goldCapacity, int32_t value) {
  double amount = goldCapacity * static_cast<double>(value);
  // A capacity of 3000 with factor 5 gives 15000 and is raised to 20000, while factor 10 gives
  // 30000 and stays.
  if (!(amount >= kMinGoldReward)) amount = kMinGoldReward;  // also catches NaN
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  // Compared before the cast, because converting a double outside the int32_t range is undefined
  // behaviour.
  return amount >= kMax ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(amount);
}

int32_t GetGoldReward(engine::Engine& e, int32_t value) {
  // Stays 0 when the store or the cat table is missing, which yields the minimum reward.
  double capacity = 0;
  if (auto* store = Store(e))
    if (auto* cats = store->GetSingleData<CatDataCollection>(DataKey::CAT_DATA_COLLECTION))
      capacity = cats->GetCatData(SaveData::HighestCatUnlock(e)).GetGoldCapacity();
  return GoldRewardFor(capacity, value);
}

bool ClaimMission(engine::Engine& e, MissionData& entry, const Mission& row, int32_t rewardValue) {
  if (!CanClaimMission(entry, row)) {
    engine::Debug::LogWarning("mission " + entry.missionID + " is not ready to claim");
    return false;
  }
  if (row.rewardType == RewardType::Gold) {
    // `rewardValue` is the factor here, not an amount of gold.
    Singleton<GoldController>::Instance(e)->AddGold(GetGoldReward(e, rewardValue));
  } else {
    auto* store = Store(e);
    PlayerData* player = store ? store->GetSingleData<PlayerData>(DataKey::PLAYER_DATA) : nullptr;
    if (!player) {
      engine::Debug::LogWarning("mission " + entry.missionID + ": no player record, nothing paid");
      return false;
    }
    // Summed in 64 bits so that it cannot overflow: 2147483640 + 20 is held at 2147483647.
    const int64_t gems = static_cast<int64_t>(player->Gem) + rewardValue;
    player->Gem = static_cast<int32_t>(
        std::clamp<int64_t>(gems, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    e.events.Raise(MMGemChangeEvent(player->Gem));
    FacebookTracking::SendEvent(e, row.missionType == MissionType::Achievement ? "CLAIMED_MISSION_ID"
                                                                             : "CLAIMED_DAILYMISSION_ID");
  }
  // Set after the payment, so a failed one leaves the entry claimable.
  entry.isClaimed = true;
  return true;
}

}  // namespace purrlox
