/*
 * Changes the gold balance, runs the two boosts and tells listeners about both. AddGold and
 * SpendGold write the player record and raise the change event. Enabling or disabling a boost
 * edits its record first, then calls OnX2Gold, publishes the average and switches the screen
 * objects. Update counts the active boost down and disables it at zero, while merge and move
 * events only republish the average.
 */
#include "game/economy/gold_controller.h"

#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/board/cat.h"
#include "game/config/cat_data_collection.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/config/tables.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/economy/gold_boost_records.h"
#include "game/persistence/data_key.h"
#include "game/persistence/gold_boost_data.h"
#include "game/persistence/player_data.h"
#include "game/core/sound_controller.h"

namespace purrlox {

namespace {
void Show(engine::GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

// Writes the shortest text that reads back as the same double, at most 24 characters, so the
// buffer cannot overflow.
std::string AmountText(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
}  // namespace

// Succeeds only when both boost records are there, because the boost methods dereference them
// after this check. A missing booster collection does not count as a failure.
bool GoldController::FetchRecords() {
  auto* data = GetService<DataService>(*this);
  if (!data) return false;
  if (!goldX2Data) goldX2Data = data->GetSingleData<GoldX2Data>(DataKey::X2DATA);
  if (!goldX5Data) goldX5Data = data->GetSingleData<GoldX5Data>(DataKey::X5DATA);
  if (!boosterCollection) boosterCollection = data->GetSingleData<BoosterCollection>(DataKey::BOOSTER_COLLECTION);
  return goldX2Data && goldX5Data;
}

PlayerData* GoldController::Player() {
  if (!playerData)
    if (auto* data = GetService<DataService>(*this)) playerData = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  return playerData;
}

void GoldController::OnEnable() {
  FetchRecords();
  auto& bus = engine().events;
  bus.Subscribe<MMFinishMergeCatEvent>(this, this);
  bus.Subscribe<MMMoveCatEvent>(this, this);
  bus.Subscribe<MMFinishMoveCatEvent>(this, this);
}

void GoldController::OnDisable() {
  auto& bus = engine().events;
  // Each listener base has its own address inside this object, so the cast picks the one that
  // belongs to the event type.
  bus.Unsubscribe<MMFinishMergeCatEvent>(static_cast<engine::EventListener<MMFinishMergeCatEvent>*>(this));
  bus.Unsubscribe<MMMoveCatEvent>(static_cast<engine::EventListener<MMMoveCatEvent>*>(this));
  bus.Unsubscribe<MMFinishMoveCatEvent>(static_cast<engine::EventListener<MMFinishMoveCatEvent>*>(this));
}

void GoldController::Start() { StartCoroutine(PublishLoadedBalance()); }

engine::Routine GoldController::PublishLoadedBalance() {
  co_await engine::EndOfFrame();
  // Drops the cached pointer so that the record is looked up anew at the end of the first frame;
  // the event then gives displays their starting balance.
  playerData = nullptr;
  Player();
  PublishAverage();
  Raise(MMGoldChangeEvent(GetGold()));
}

void GoldController::AddGold(double gold) {
  engine::Debug::LogDebug("add gold = " + AmountText(gold));
  PlayerData* player = Player();
  if (!player) return;
  player->Gold = AddGoldSafely(player->Gold, gold);
  if (auto* sound = SoundController::instance(engine())) sound->PlaySFX(CONSTANCE_STRING::COLLECT_GOLD);
  // The event carries the new balance, not the amount added.
  Raise(MMGoldChangeEvent(player->Gold));
}

void GoldController::SpendGold(double goldSpend) {
  PlayerData* player = Player();
  if (!player) return;
  player->Gold = AddGoldSafely(player->Gold, -goldSpend);
  Raise(MMGoldChangeEvent(player->Gold));
}

double GoldController::GetGold() {
  PlayerData* player = Player();
  return player ? player->Gold : 0;
}

void GoldController::UpdateGoldInfo() { PublishAverage(); }
void GoldController::AssignNewCatToFishing(Cat*) { PublishAverage(); }
void GoldController::RemoveCatFishing(Cat*) { PublishAverage(); }

void GoldController::PublishAverage() {
  // With no callback registered, the walk over the fishing spots is skipped.
  if (OnChangeGoldAvg.Empty()) return;
  OnChangeGoldAvg(CalculateGoldAvg());
}

double GoldController::GetGoldEvg(const CatGameData& catData) {
  const float capacity = static_cast<float>(catData.GetGoldCapacity());
  // One cycle is four fishing times plus one rest. A capacity of 100 with a fishing time of 5 and
  // a rest of 5 gives 100 / 25 = 4 gold per second.
  const float cycle = 4 * catData.GetFishingTime() + catData.restTime;
  return static_cast<double>(capacity / cycle);
}

double GoldController::CalculateGoldAvg() {
  double sum = 0;
  if (auto* manager = Singleton<SpotManager>::Instance(engine()))
    for (Spot* spot : manager->fishingSpots)
      if (spot && spot->cat) sum += GetGoldEvg(spot->cat->GetData());
  FetchRecords();
  // The multipliers do not stack: a sum of 12 becomes 60 under x5 even if x2 is active too, and 24
  // under x2 alone. Without records the plain sum is returned.
  if (goldX5Data && goldX5Data->isX5Active) return sum * 5;
  if (goldX2Data && goldX2Data->isX2Active) return sum * 2;
  return sum;
}

bool GoldController::AnyBoostTimeLeft() const {
  return (goldX2Data && goldX2Data->currentCoolDown > 0) || (goldX5Data && goldX5Data->currentCoolDown > 0);
}

void GoldController::EnableX2Gold() {
  if (!FetchRecords()) return;
  // The record must change before the callbacks run, since the average they receive is computed
  // from its active flag.
  AddTime(*goldX2Data);
  OnX2Gold();
  PublishAverage();
  Show(goldEffect, true);
  Show(x2Icon, true);
  if (boostCooldownText) Show(&boostCooldownText->gameObject(), true);
}

void GoldController::EnableX2Gold(int time) {
  if (!FetchRecords()) return;
  // Replaces the time left instead of adding to it: 600 passed in while 900 s remain leaves 600.
  SetTime(*goldX2Data, time);
  OnX2Gold();
  PublishAverage();
  Show(goldEffect, true);
  Show(x2Icon, true);
  if (boostCooldownText) Show(&boostCooldownText->gameObject(), true);
}

void GoldController::EnableX5Gold() {
  if (!FetchRecords()) return;
  // Has to come before the Show calls below, because ending x2 hides the countdown text and can
  // hide the gold effect. It also means that OnX2Gold runs twice in one x5 grant.
  DisableX2Gold();
  AddTime(*goldX5Data);
  OnX2Gold();
  PublishAverage();
  if (AnyBoostTimeLeft()) Show(goldEffect, true);
  Show(x5Icon, true);
  if (boostCooldownText) Show(&boostCooldownText->gameObject(), true);
}

void GoldController::DisableX2Gold() {
  if (!FetchRecords()) return;
  Reset(*goldX2Data);
  OnX2Gold();
  PublishAverage();
  Show(goldEffect, AnyBoostTimeLeft());
  Show(x2Icon, false);
  if (boostCooldownText) Show(&boostCooldownText->gameObject(), false);
}

void GoldController::DisableX5Gold() {
  if (!FetchRecords()) return;
  Reset(*goldX5Data);
  OnX2Gold();
  PublishAverage();
  // An x2 granted during x5 is still waiting with its time intact, so the countdown text and the
  // effect stay up for it.
  if (!goldX2Data->isX2Active) {
    if (boostCooldownText) Show(&boostCooldownText->gameObject(), false);
    Show(goldEffect, false);
  }
  Show(x5Icon, false);
}

void GoldController::Update() {
  if (!goldX2Data || !goldX5Data) return;
  const float dt = engine().time.deltaTime;
  // Only one boost counts down per frame, x5 first. With 60 s of x5 and 150 s of x2, the x2 time
  // stands still for the first 60 s and then runs in full.
  if (goldX5Data->isX5Active) {
    Show(trackTimeObject, true);
    goldX5Data->currentCoolDown -= dt;
    SetProgressCoolDown(goldX5Data->currentCoolDown);
    if (goldX5Data->currentCoolDown <= 0) DisableX5Gold();
  } else if (goldX2Data->isX2Active) {
    Show(trackTimeObject, true);
    goldX2Data->currentCoolDown -= dt;
    SetProgressCoolDown(goldX2Data->currentCoolDown);
    if (goldX2Data->currentCoolDown <= 0) DisableX2Gold();
  } else {
    Show(trackTimeObject, false);
  }
}

void GoldController::FormatCoolDown(float coolDown, std::string& out) {
  // Whole seconds, truncated toward zero; only minutes within the hour are shown.
  const double total = std::isfinite(coolDown) ? std::trunc(std::fabs(static_cast<double>(coolDown))) : 0;
  // 125.9 s is cut to 125 and gives "02:05"; 3725 s is 62 minutes, which wraps to 2 and gives
  // "02:05" as well. A last step slightly below zero, such as -0.01, shows "00:00", and so does a
  // value that is not finite.
  const int minutes = static_cast<int>(std::fmod(std::floor(total / 60), 60));
  const int seconds = static_cast<int>(std::fmod(total, 60));
  out.resize(5);
  out[0] = static_cast<char>('0' + minutes / 10);
  out[1] = static_cast<char>('0' + minutes % 10);
  out[2] = ':';
  out[3] = static_cast<char>('0' + seconds / 10);
  out[4] = static_cast<char>('0' + seconds % 10);
}

void GoldController::SetProgressCoolDown(float coolDown) {
  if (!boostCooldownText) return;
  // Writes straight into the label's own string, so no temporary text is built on each frame of a
  // boost.
  FormatCoolDown(coolDown, boostCooldownText->text);
}

}  // namespace purrlox
