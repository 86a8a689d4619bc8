// Driver commands of the economy (granting gold through the wallet) and its part
// of the dump: the average gold per second, the gold waiting in each fishing
// spot's basket, the booster levels and bought boosters.
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/commands.h"
#include "app/game.h"
#include "engine/engine.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/economy/fishing_spot_economy.h"
#include "game/economy/gold_controller.h"
#include "game/persistence/data_key.h"
#include "game/persistence/player_data.h"

namespace purrlox {
using nlohmann::ordered_json;

namespace {
// Infinity and NaN are refused, since either would spoil the gold total for good. A minus sign is
// accepted, so "-50" reaches the wallet as a negative amount.
bool ParseAmount(const std::string& s, double& v) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, v);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(v);
}

// Each source may be missing: without a wallet, spot manager or player record the fields are still
// written, as zeros or empty arrays, so a reader finds the same keys in every dump.
void DumpEconomy(Game& g, ordered_json& j) {
  engine::Engine& e = g.engine();
  auto* wallet = e.scene.FindObjectOfType<GoldController>();
  j["goldAvg"] = wallet ? wallet->CalculateGoldAvg() : 0.0;
  // Only fishing spots that carry a FishingSpotEconomy are listed; null entries and spots without
  // one are skipped. The list can therefore be shorter than the manager's, and entries are matched
  // by "id", not by position.
  ordered_json fishing = ordered_json::array();
  if (auto* manager = e.scene.FindObjectOfType<SpotManager>())
    for (Spot* spot : manager->fishingSpots)
      if (auto* economy = spot ? spot->gameObject().GetComponent<FishingSpotEconomy>() : nullptr)
        fishing.push_back({{"id", spot->ID}, {"goldInSpot", economy->goldInSpot}});
  j["fishing"] = std::move(fishing);
  auto* sc = ServiceCenter::instance(e);
  auto* data = sc ? sc->GetService<DataService>() : nullptr;
  PlayerData* player = data ? data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA) : nullptr;
  j["fishingEarnLevel"] = player ? player->fishingEarnLevel : 0;
  j["discountShopLevel"] = player ? player->discountShopLevel : 0;
  j["boostersUnlocked"] = player ? player->boostersUnlocked : std::vector<std::string>{};
}
}  // namespace

void RegisterEconomyCommands() {
  auto& t = Commands();
  t["add-gold"] = [](CommandContext& c) {
    double n = 0;
    if (c.args.size() != 1 || !ParseAmount(c.args[0], n)) {
      c.error = "usage: add-gold N (a finite number)";
      return false;
    }
    // The wallet is looked up on each call, as it belongs to the current scene.
    auto* wallet = c.game.engine().scene.FindObjectOfType<GoldController>();
    if (!wallet) {
      c.error = "the scene has no gold wallet";
      return false;
    }
    // The gold goes through the wallet, not straight into the player record as add-gems does with
    // gems, so the wallet's own handling of an addition applies.
    wallet->AddGold(n);
    return true;
  };
  DumpParts().push_back(DumpEconomy);
}

}  // namespace purrlox
