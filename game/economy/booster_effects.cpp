/*
 * Combines the booster table with the player's saved levels without changing either: the factor
 * and the discount each take the level of one kind, find its row through FindBooster and read the
 * value. A missing table, player or row gives the neutral result, 1 for the factor and 0 for the
 * discount.
 */
#include "game/economy/booster_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/persistence/player_data.h"

namespace purrlox {

// The result points into `collection.list`, so it holds only as long as that list is not changed.
const Booster* FindBooster(const BoosterCollection& collection, BoosterType type, int level) {
  for (const Booster& b : collection.list)
    if (b.boosterType == type && b.level == level) return &b;
  return nullptr;
}

bool IsKnownBoosterType(BoosterType type) {
  return type == BoosterType::FishingEarning || type == BoosterType::ShopDiscount;
}

int PlayerBoosterLevel(const PlayerData& player, BoosterType type) {
  switch (type) {
    case BoosterType::FishingEarning: return player.fishingEarnLevel;
    case BoosterType::ShopDiscount: return player.discountShopLevel;
  }
  return 0;
}

bool IsBoosterOwned(const PlayerData& player, const Booster& booster) {
  const auto& owned = player.boostersUnlocked;
  return std::find(owned.begin(), owned.end(), booster.ID) != owned.end();
}

float FishingEarningFactor(const BoosterCollection* collection, const PlayerData* player) {
  if (!collection || !player || player->fishingEarnLevel == 0) return 1;
  const Booster* b = FindBooster(*collection, BoosterType::FishingEarning, player->fishingEarnLevel);
  // The row stores the bonus alone: a value of 0.25 gives the factor 1.25.
  return b ? b->value + 1 : 1;
}

float ShopDiscountFraction(const BoosterCollection* collection, const PlayerData* player) {
  if (!collection || !player || player->discountShopLevel == 0) return 0;
  const Booster* b = FindBooster(*collection, BoosterType::ShopDiscount, player->discountShopLevel);
  return b ? b->value : 0;
}

std::string BoosterPercentText(float value) {
  const float percent = value * 100;
  const double rounded = std::round(static_cast<double>(percent));  // halves away from zero
  if (!std::isfinite(rounded)) return "0";
  char buf[32];
  // A value such as -0.001 rounds to negative zero, which would print as "-0"; it compares equal
  // to 0 and is replaced.
  std::snprintf(buf, sizeof buf, "%.0f", rounded == 0 ? 0.0 : rounded);
  return buf;
}

}  // namespace purrlox
