// The gold wallet: the one owner of the player's gold balance and of the two
// temporary gold multipliers (x2, x5). Every grant goes through AddGold, every
// purchase through SpendGold; both raise MMGoldChangeEvent. It also publishes the
// average gold per second of the fishing cats and counts down the running boost
// every frame. Reached through Singleton<GoldController>.
#pragma once
#include <string>

#include "engine/scene/component.h"
#include "game/board/callback_list.h"
#include "game/core/game_events.h"
#include "game/core/gold_rate.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace purrlox {

class Cat;
class CatGameData;
class PlayerData;
class GoldX2Data;
class GoldX5Data;
struct BoosterCollection;

class GoldController : public engine::Component,
                       public engine::EventListener<MMFinishMergeCatEvent>,
                       public engine::EventListener<MMMoveCatEvent>,
                       public engine::EventListener<MMFinishMoveCatEvent>,
                       public GoldRate {
 public:
  double GoldPerSecond() override { return CalculateGoldAvg(); }
  CallbackList<double> OnChangeGoldAvg;  // the new average gold per second
  CallbackList<> OnX2Gold;               // a multiplier started or ended

  // Screen objects set by the scene; any of them may be missing.
  engine::GameObject* goldEffect = nullptr;
  engine::GameObject* x2Icon = nullptr;
  engine::GameObject* x5Icon = nullptr;
  engine::GameObject* trackTimeObject = nullptr;
  engine::Text* boostCooldownText = nullptr;

  PlayerData* playerData = nullptr;
  GoldX2Data* goldX2Data = nullptr;
  GoldX5Data* goldX5Data = nullptr;
  BoosterCollection* boosterCollection = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnMMEvent(const MMFinishMergeCatEvent&) override { UpdateGoldInfo(); }
  void OnMMEvent(const MMMoveCatEvent&) override { UpdateGoldInfo(); }
  void OnMMEvent(const MMFinishMoveCatEvent&) override { UpdateGoldInfo(); }

  // Grants `gold`: logs it, plays the harvest sound, raises MMGoldChangeEvent.
  void AddGold(double gold);
  // Pays the positive price `goldSpend`; callers check the balance first.
  void SpendGold(double goldSpend);
  // The balance (0 while no player record is loaded).
  double GetGold();
  // Recomputes the average gold per second and hands it to every OnChangeGoldAvg callback.
  void UpdateGoldInfo();
  // The average gold per second of every fishing cat, times the running multiplier (x5 wins over x2).
  double CalculateGoldAvg();
  // Gold per second of one cat of level data `catData`, without multiplier or booster.
  static double GetGoldEvg(const CatGameData& catData);
  // Both recompute and publish the average; the cat itself is not used.
  void AssignNewCatToFishing(Cat* cat);
  void RemoveCatFishing(Cat* cat);

  // One x2 grant: adds 150 s, up to 30 minutes in all.
  void EnableX2Gold();
  // Starts x2 with `time` seconds left (a restore after a restart), capped at 30 minutes.
  void EnableX2Gold(int time);
  // One x5 grant: ends x2 (its time is lost) and adds 60 s, without a cap.
  void EnableX5Gold();
  void DisableX2Gold();
  void DisableX5Gold();
  // Writes the whole seconds of `coolDown` into the countdown text as "mm:ss".
  void SetProgressCoolDown(float coolDown);
  // The countdown text of `coolDown` seconds: minutes within the hour and seconds, two digits each.
  static void FormatCoolDown(float coolDown, std::string& out);

 private:
  engine::Routine PublishLoadedBalance();
  bool FetchRecords();
  PlayerData* Player();
  void PublishAverage();
  bool AnyBoostTimeLeft() const;
};

}  // namespace purrlox
