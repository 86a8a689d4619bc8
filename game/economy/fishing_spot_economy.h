// The gold a fishing spot earns. While a cat sits on the spot it fishes in cycles:
// one catch every fishing time of its level until the basket holds four catches,
// then a rest, then the basket pays out into the wallet by itself and the next
// cycle starts. The x2/x5 multiplier and the FishingEarning booster are applied
// when the basket is emptied. Lives on the spot's object.
#pragma once

#include "engine/scene/component.h"
#include "game/board/callback_list.h"

namespace purrlox {

class Basket;
class Cat;
class CatGameData;
class PlayerData;
class GoldX2Data;
class GoldX5Data;
class Spot;
class TemplateList;
struct BoosterCollection;

class FishingSpotEconomy : public engine::Component {
 public:
  Spot* spot = nullptr;
  Cat* cat = nullptr;
  const CatGameData* catData = nullptr;
  double goldInSpot = 0;
  CallbackList<double> OnCoinChange;  // goldInSpot after each catch
  Basket* basket = nullptr;  // optional: the spot earns and pays out by itself without one

  GoldX2Data* goldX2Data = nullptr;
  GoldX5Data* goldX5Data = nullptr;
  BoosterCollection* boosterCollection = nullptr;
  PlayerData* playerData = nullptr;
  TemplateList* templateList = nullptr;

  void OnEnable() override;
  void OnDisable() override;

  // A cat was seated on the spot: shows the basket and starts a cycle.
  void AssingCat(Cat* newCat);
  // The cat left: pays out the basket, stops fishing, hides the basket.
  void ClearCat(Cat* oldCat);
  // The cat's level changed: refreshes catData.
  void UpLevelCat();
  // Pays what the basket holds (with multipliers) and starts a new cycle; nothing without a cat or gold.
  void CollectGoldInSpot();
  // `gold` times the running multiplier (x5 over x2) and the FishingEarning factor.
  double CalculateGold(double gold);
  // The FishingEarning factor of the player's level (1 without one).
  float GetBooster();
  double GetGold() const { return goldInSpot; }
  void SetGold(double newGold) { goldInSpot = newGold; }
  // The basket capacity of the current cat's level (0 without a cat).
  double GetMaxGold() const;
  // Hands goldInSpot to every OnCoinChange callback.
  void UpdateGoldEvent();

  // One cycle: the catches, the rest, the payout.
  engine::Routine Fishing();
  engine::Routine CollectGoldOverTime();
  engine::Routine Rest();

 private:
  void FetchRecords();
  void RestartCycle();
  void ShowBasket(bool shown);
};

}  // namespace purrlox
