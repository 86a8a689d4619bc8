// What a booster does once bought: the lookups the fishing payout and the shop
// prices use, the player's level and ownership per kind, and the percent text the
// booster screens show.
#pragma once
#include <string>

#include "game/config/tables.h"

namespace purrlox {

class PlayerData;

// The first row of `collection` of kind `type` at `level`, or null.
const Booster* FindBooster(const BoosterCollection& collection, BoosterType type, int level);
// The player's level of kind `type` (0 = none); 0 for a kind the game does not know.
int PlayerBoosterLevel(const PlayerData& player, BoosterType type);
// True for FishingEarning and ShopDiscount.
bool IsKnownBoosterType(BoosterType type);
// True when the booster's ID is among the player's bought boosters.
bool IsBoosterOwned(const PlayerData& player, const Booster& booster);
// The payout factor of the player's FishingEarning level: 1 + value, or 1 without a level or row.
float FishingEarningFactor(const BoosterCollection* collection, const PlayerData* player);
// The price cut of the player's ShopDiscount level as a fraction (0.1 = 10 % off), or 0.
float ShopDiscountFraction(const BoosterCollection* collection, const PlayerData* player);
// `value` x 100 as a whole number, halves away from zero ("25" for 0.25).
std::string BoosterPercentText(float value);

}  // namespace purrlox
