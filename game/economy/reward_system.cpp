/*
 * Turns a level-up event into payments and a list of them. OnMMEvent passes the level to PayLevel,
 * which looks up its table row, pays gems, gold and spots in that order, and adds an entry to the
 * list for each. The finished list goes to the reward popup, if there is one, and back to the
 * caller. The records are looked up once and kept; a record not yet found is asked for again at
 * the next payment.
 */
#include "game/economy/reward_system.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/config/cat_data_collection.h"
#include "game/board/spot_manager.h"
#include "game/config/tables.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/economy/gold_controller.h"
#include "game/economy/reward_popup.h"
#include "game/persistence/data_key.h"
#include "game/persistence/player_data.h"
#include "game/persistence/save_data.h"

namespace purrlox {

namespace {
// "x" gold rows pay this many times the highest cat's gold capacity.
constexpr double kCapacityMultiple = 5;

// The amount the popup lists: the gold as a whole number.
double ListedAmount(double gold) { return std::trunc(gold); }
}  // namespace

std::optional<double> LevelRowGold(const EXPAndRewardsData& row, int highestCat, CatDataCollection& catalogue) {
  // With a capacity of 1000 for the highest cat, an "x" row pays 5000.
  if (row.gold == "x") return kCapacityMultiple * catalogue.GetCatData(highestCat).GetGoldCapacity();
  double amount = 0;
  const char* begin = row.gold.data();
  const char* end = begin + row.gold.size();
  // The whole text must be one number: "2500.5" passes, while "12k" stops at the k, so ptr differs
  // from end and the row is refused. "inf" does parse, which is why isfinite is tested too.
  auto parsed = std::from_chars(begin, end, amount);
  if (row.gold.empty() || parsed.ec != std::errc() || parsed.ptr != end || !std::isfinite(amount)) {
    engine::Debug::LogWarning("level " + std::to_string(row.explvl) + " gold is not a number: " + row.gold);
    return std::nullopt;
  }
  return amount;
}

void RewardSystem::FetchData() {
  if (!spotManager) spotManager = Singleton<SpotManager>::Instance(engine());
  auto* data = GetService<DataService>(*this);
  if (!data) return;
  if (!playerData) playerData = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  if (!EXPAndRewards_) EXPAndRewards_ = data->GetSingleData<EXPAndRewards>(DataKey::LEVEL_ARCHIVERMENT);
  if (!catDataCollection) catDataCollection = data->GetSingleData<CatDataCollection>(DataKey::CAT_DATA_COLLECTION);
}

void RewardSystem::OnEnable() { SubscribeEvents<MMLevelUpEvent>(); }

void RewardSystem::OnDisable() { UnsubscribeAllEvents(); }

void RewardSystem::Start() { FetchData(); }

std::vector<RewardData> RewardSystem::PayLevel(int level) {
  // The event can arrive before Start has run, so the records are fetched here as well.
  FetchData();
  std::vector<RewardData> list;
  // The level is itself the row index: a table of 30 rows pays levels 0 to 29, and level 30 gets
  // an empty list.
  if (!EXPAndRewards_ || level < 0 || static_cast<size_t>(level) >= EXPAndRewards_->dataArray.size()) return list;
  const EXPAndRewardsData& row = EXPAndRewards_->dataArray[static_cast<size_t>(level)];
  engine::Engine& e = engine();

  if (row.diamond > 0 && playerData) {
    // The sum is made in 64 bits and then capped: 2147483600 gems plus 100 end at 2147483647
    // instead of overflowing.
    const long long gems = static_cast<long long>(playerData->Gem) + row.diamond;
    playerData->Gem = static_cast<int>(std::min<long long>(gems, std::numeric_limits<int32_t>::max()));
    Raise(MMGemChangeEvent(playerData->Gem));
    list.push_back({RewardItem::Gem, static_cast<double>(row.diamond)});
  }
  if (catDataCollection)
    if (auto gold = LevelRowGold(row, SaveData::HighestCatUnlock(e), *catDataCollection)) {
      // An "x" row always lists its amount; a number row only when it pays something.
      if (row.gold == "x" || *gold > 0) {
        // The full amount is paid and its whole part listed: 12.7 gold adds 12.7 and shows 12.
        Singleton<GoldController>::Instance(e)->AddGold(*gold);
        list.push_back({RewardItem::Gold, ListedAmount(*gold)});
      }
    }
  if (row.centralslot > 0) {
    if (spotManager) spotManager->UnlockNormalSpot();
    list.push_back({RewardItem::NormalSpot, static_cast<double>(row.centralslot)});
  }
  if (row.fishslot > 0) {
    if (spotManager) spotManager->UnlockFishingSpot();
    list.push_back({RewardItem::FishingSpot, static_cast<double>(row.fishslot)});
  }
  if (rewardPopup && rewardPopup->HasParts()) {
    // Filled before it is activated, so it never opens with the lines of the previous level.
    rewardPopup->SetReward(list, level);
    rewardPopup->gameObject().SetActive(true);
  }
  return list;
}

}  // namespace purrlox
