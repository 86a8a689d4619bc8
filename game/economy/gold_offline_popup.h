// The popup of the gold earned while away: collect it plain, double it for a
// rewarded video, or triple it for 5 gems. The bonus options count the amount up
// and close the popup; the plain collect button shows after 2 s of real time.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/parts.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace purrlox {

class CheckingGoldOffline;
class MyMoney;
class PlayerData;

class GoldOfflinePopup : public engine::Component {
 public:
  static constexpr int kTripleGemCost = 5;
  static constexpr float kExitDelay = 2;  // real seconds before the plain collect button shows

  // The popup's objects and the check that opens it, wired by its builder.
  struct Parts {
    engine::Text* valueText = nullptr;
    engine::Button* exitButton = nullptr;
    engine::Button* x2Btn = nullptr;
    engine::Button* x3Btn = nullptr;
    engine::GameObject* effect = nullptr;  // the coin burst, outside the popup
    CheckingGoldOffline* checkingGoldOffline = nullptr;
  };
  Parts parts;
  MyMoney* myMoney = nullptr;  // the rewarded videos; the game's own when not set
  PlayerData* playerData = nullptr;
  double currentValue = 0;

  void Awake() override;
  void OnEnable() override;

  // Remembers the offered amount and shows it.
  void Setup(double value);
  // The plain collect: pays the amount and closes.
  void AddGoldClose();
  // Doubles the amount for a rewarded video.
  void WatchAdsToX2();
  // Triples the amount for 5 gems; nothing without them.
  void SpendDiamondToX3();
  // Counts `valueText` from `current` up to `target` in ten steps, then closes.
  // For the video option it first pays 2 x the amount.
  engine::Routine GoldIncreaseByTime(double target, double current, bool payDouble);
  // Hides the popup with its closing animation.
  void Close();
  // True when every part is wired (checked, and a missing one logged, once).
  bool HasParts();

 private:
  engine::Routine ShowExitLater();
  void FetchData();
  void SetBonusButtons(bool interactable);
  void MarkReceived();
  void ShowEffect(float delay);
  engine::PartsOnce partsCheck;
};

}  // namespace purrlox
