// The shipped configuration tables (prices, experience, level rewards, missions,
// boosters), read from JSON in content/tables/. Each loader logs one clear line and
// gives an empty table when its file is missing or malformed, so the game still runs.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace purrlox {

struct CatPriceData {
  std::string name;
  double price = 0;     // base gold price of the level
  float rate = 1;       // growth factor per purchase of the level
  int diamondprice = 0; // gem price of the level
  const std::string& Name() const { return name; }
  double Price() const { return price; }
  float Rate() const { return rate; }
  int Diamondprice() const { return diamondprice; }
};

// Row i is cat level i + 1.
struct CatPrice {
  std::string SheetName, WorksheetName;
  std::vector<CatPriceData> dataArray;
};

struct MergeEXPData {
  int mergelvl = 0;
  int expearned = 0;
  float rate = 0;
  int Mergelvl() const { return mergelvl; }
  int Expearned() const { return expearned; }
  float Rate() const { return rate; }
};

// Row N is a merge whose result has level N + 2.
struct MergeEXP {
  std::string SheetName, WorksheetName;
  std::vector<MergeEXPData> dataArray;
};

struct EXPAndRewardsData {
  int explvl = 0;
  double expreq = 0;
  int centralslot = 0;
  int fishslot = 0;
  std::string gold;  // a number in text, or "x": five times the highest cat's gold capacity
  int diamond = 0;
  float rate = 0;
  int Explvl() const { return explvl; }
  double Expreq() const { return expreq; }
  int Centralslot() const { return centralslot; }
  int Fishslot() const { return fishslot; }
  const std::string& Gold() const { return gold; }
  int Diamond() const { return diamond; }
  float Rate() const { return rate; }
};

// Row L is player level L.
struct EXPAndRewards {
  std::string SheetName, WorksheetName;
  std::vector<EXPAndRewardsData> dataArray;
};

enum class MissionType : int32_t { Daily = 0, Achievement = 1 };
enum class RewardType : int32_t { Gold = 0, Diamonds = 1 };
enum class MissionKind { Merge, CollectFish, BoostSpeed, WatchAd, CreatedCat, Online };

// One mission row; its kind is the class of the row in the table.
struct Mission {
  MissionKind kind = MissionKind::Merge;
  std::string ID;
  std::string description;
  MissionType missionType = MissionType::Daily;
  RewardType rewardType = RewardType::Gold;
  int rewardValue = 0;
  int target = 1;
  int catLevel = 0;  // CreatedCat rows only
};

struct MissionCollection {
  std::vector<Mission> list;
};

enum class BoosterType : int32_t { FishingEarning = 0, ShopDiscount = 1 };

struct Booster {
  std::string boosterName;
  std::string ID;
  std::string description;
  BoosterType boosterType = BoosterType::FishingEarning;
  int level = 1;
  std::string image;  // picture resource name
  float value = 0;
  double cost = 0;
};

struct BoosterCollection {
  std::vector<Booster> list;
};

std::shared_ptr<CatPrice> LoadCatPrice(const engine::Resources& resources, const std::string& name = "CatPrice");
std::shared_ptr<MergeEXP> LoadMergeEXP(const engine::Resources& resources, const std::string& name = "MergeEXP");
std::shared_ptr<EXPAndRewards> LoadEXPAndRewards(const engine::Resources& resources,
                                                 const std::string& name = "EXPAndRewards");
std::shared_ptr<MissionCollection> LoadMissionCollection(const engine::Resources& resources,
                                                         const std::string& name = "Mission Collection");
std::shared_ptr<BoosterCollection> LoadBoosterCollection(const engine::Resources& resources,
                                                         const std::string& name = "Booster Collection");

}  // namespace purrlox
