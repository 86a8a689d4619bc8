// Pays a player level: on MMLevelUpEvent it grants the level row's gems and gold,
// unlocks its normal or fishing spot, and shows the reward popup listing them.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/game_events.h"

namespace purrlox {

class CatDataCollection;
class PlayerData;
class RewardPopup;
class SpotManager;
struct EXPAndRewards;
struct EXPAndRewardsData;

// What one line of the reward popup shows.
enum class RewardItem : int32_t { Gem = 0, Gold = 1, NormalSpot = 2, FishingSpot = 3 };

struct RewardData {
  RewardItem item = RewardItem::Gem;
  double value = 0;  // the amount shown: gold goes far past 32 bits
  bool operator==(const RewardData&) const = default;
};

class RewardSystem : public engine::Component, public engine::EventListener<MMLevelUpEvent> {
 public:
  SpotManager* spotManager = nullptr;
  PlayerData* playerData = nullptr;
  EXPAndRewards* EXPAndRewards_ = nullptr;
  CatDataCollection* catDataCollection = nullptr;
  RewardPopup* rewardPopup = nullptr;  // optional: the rewards are paid without the popup

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnMMEvent(const MMLevelUpEvent& e) override { PayLevel(e.level); }

  // Pays the row of player level `level` and shows the popup; the list paid
  // (empty and no popup when the table has no such row).
  std::vector<RewardData> PayLevel(int level);

 private:
  void FetchData();
};

// The gold a level row pays: "x" is five times the gold capacity of a cat of
// `highestCat`; otherwise the text as a number ("." decimals). Nothing when the
// text is neither (logged) or not a finite number.
std::optional<double> LevelRowGold(const EXPAndRewardsData& row, int highestCat, CatDataCollection& catalogue);

}  // namespace purrlox
