/*
 * Runs a spot's earnings as a single coroutine, driven by the spot's CatIn and CatOut callbacks.
 * Seating a cat starts the cycle, each catch adds to goldInSpot, and CollectGoldInSpot empties it
 * into the wallet and starts the next cycle. goldInSpot holds plain gold; multipliers count as
 * they stand at the payout, not at the catch.
 */
#include "game/economy/fishing_spot_economy.h"

#include "engine/engine.h"
#include "game/board/cat.h"
#include "game/config/cat_data_collection.h"
#include "game/board/spot.h"
#include "game/config/tables.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/economy/basket.h"
#include "game/economy/booster_effects.h"
#include "game/economy/gold_controller.h"
#include "game/config/template_list.h"
#include "game/persistence/data_key.h"
#include "game/persistence/gold_boost_data.h"
#include "game/persistence/player_data.h"

namespace purrlox {

namespace {
constexpr const char* kFishing = "Fishing";
}  // namespace

void FishingSpotEconomy::FetchRecords() {
  // The records live as long as the store: once all are found there is nothing to ask for.
  if (goldX2Data && goldX5Data && boosterCollection && playerData && templateList) return;
  auto* data = GetService<DataService>(*this);
  if (!data) return;
  if (!goldX2Data) goldX2Data = data->GetSingleData<GoldX2Data>(DataKey::X2DATA);
  if (!goldX5Data) goldX5Data = data->GetSingleData<GoldX5Data>(DataKey::X5DATA);
  if (!boosterCollection) boosterCollection = data->GetSingleData<BoosterCollection>(DataKey::BOOSTER_COLLECTION);
  if (!playerData) playerData = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  if (!templateList) templateList = data->GetSingleData<TemplateList>(DataKey::TEMPLATE);
}

void FishingSpotEconomy::ShowBasket(bool shown) {
  if (basket) basket->gameObject().SetActive(shown);
}

void FishingSpotEconomy::OnEnable() {
  FetchRecords();
  spot = gameObject().GetComponent<Spot>();
  if (spot) {
    // Removing first keeps a spot that is enabled again from calling back twice for one cat.
    spot->CatIn.Remove(this);
    spot->CatOut.Remove(this);
    spot->CatIn.Add(this, [this](Cat* c) { AssingCat(c); });
    spot->CatOut.Add(this, [this](Cat* c) { ClearCat(c); });
  }
  ShowBasket(false);
}

void FishingSpotEconomy::OnDisable() {
  if (spot) {
    spot->CatIn.Remove(this);
    spot->CatOut.Remove(this);
  }
}

void FishingSpotEconomy::AssingCat(Cat* newCat) {
  if (!newCat) return;
  cat = newCat;
  cat->OnUpdateLevel.Remove(this);
  cat->OnUpdateLevel.Add(this, [this] { UpLevelCat(); });
  // Points into the cat's own data, so UpLevelCat has to fetch it again after each level change.
  catData = &cat->GetData();
  ShowBasket(true);
  cat->CatchFish();
  RestartCycle();
}

void FishingSpotEconomy::ClearCat(Cat*) {
  // The payout comes first because it needs the cat. It also starts a new cycle, which
  // StopAllCoroutines below then ends.
  CollectGoldInSpot();
  if (cat) cat->OnUpdateLevel.Remove(this);
  cat = nullptr;
  catData = nullptr;
  StopAllCoroutines();
  goldInSpot = 0;
  ShowBasket(false);
}

void FishingSpotEconomy::UpLevelCat() {
  if (cat) catData = &cat->GetData();
}

void FishingSpotEconomy::RestartCycle() {
  StopAllCoroutines();
  StartCoroutine(kFishing, Fishing());
}

double FishingSpotEconomy::GetMaxGold() const { return catData ? catData->GetGoldCapacity() : 0; }

void FishingSpotEconomy::UpdateGoldEvent() { OnCoinChange(goldInSpot); }

float FishingSpotEconomy::GetBooster() {
  FetchRecords();
  return FishingEarningFactor(boosterCollection, playerData);
}

// With both boosts running only x5 counts: 100 gold at a booster factor of 1.2 pays 600, not 1200.
double FishingSpotEconomy::CalculateGold(double gold) {
  FetchRecords();
  if (goldX5Data && goldX5Data->isX5Active)
    gold *= 5;
  else if (goldX2Data && goldX2Data->isX2Active)
    gold *= 2;
  return gold * static_cast<double>(GetBooster());
}

void FishingSpotEconomy::CollectGoldInSpot() {
  if (!cat || goldInSpot <= 0) return;
  const double paid = CalculateGold(goldInSpot);
  // Emptied before the wallet is told, so the same gold cannot be paid a second time.
  goldInSpot = 0;
  Singleton<GoldController>::Instance(engine())->AddGold(paid);
  cat->CollectGold();
  if (basket) {
    basket->Reset();
    basket->ShowCollectCoinEffect();
  }
  RestartCycle();
}

engine::Routine FishingSpotEconomy::Fishing() {
  co_await CollectGoldOverTime();
  co_await Rest();
  // Must stay the last step: the payout restarts the cycle, which stops this coroutine too.
  CollectGoldInSpot();
}

engine::Routine FishingSpotEconomy::CollectGoldOverTime() {
  if (!catData) co_return;
  // Both waits are fixed for this run; capacity and rate are read at every test.
  const double pause = catData->GetFishingTime() - 1.0f;
  const double bite = 1.0;
  // The test lets a full basket in once more. With capacity 40 and 10 a catch, the fourth catch
  // reaches 40, one more pause passes, and the check after it ends the loop.
  while (catData && goldInSpot <= GetMaxGold()) {
    co_await engine::Wait(pause);
    if (!catData || goldInSpot >= GetMaxGold()) break;
    if (cat) cat->CatchFish();
    co_await engine::Wait(bite);
    // Checked again after each wait, because the cat may have left or the gold may have changed in
    // the meantime.
    if (!catData || goldInSpot >= GetMaxGold()) break;
    goldInSpot += catData->GetFishingGoldRate();
    UpdateGoldEvent();
  }
}

engine::Routine FishingSpotEconomy::Rest() {
  if (!catData) co_return;
  if (cat) cat->Rest();
  co_await engine::Wait(catData->restTime);
}

}  // namespace purrlox
