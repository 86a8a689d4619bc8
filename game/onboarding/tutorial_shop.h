// Tutorial 3: the first time the cat level `levelCatTutorial` is reached, the
// shop's controls are lifted one at a time above a covering mask — the shop
// button, the booster tab, the first booster row, then the close button — so the
// player buys a first booster. Its flag is "Tutorial_3"; finishing it starts the
// room highlight once ("UnlockRoom").
#pragma once
#include <string>

#include "engine/scene/component.h"
#include "game/core/game_events.h"
#include "game/onboarding/tutorial_manager.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class ScrollList;
}  // namespace engine

namespace purrlox {

class HintSystem;
class PlayerData;

class TutorialShop : public engine::Component,
                     public engine::EventListener<BuyBoosterEvent>,
                     public engine::EventListener<MMUnlockCatEvent> {
 public:
  // The tutorial's own objects, wired by the onboarding's builder and checked when it wakes.
  struct Parts {
    engine::GameObject* mask = nullptr;  // the covering layer under the lifted control
    engine::Canvas* maskCanvas = nullptr;
    engine::GameObject* hand0 = nullptr;  // pointing hands on the shop button, the booster tab,
    engine::GameObject* hand1 = nullptr;  // the first booster row and the close buttons
    engine::GameObject* hand2 = nullptr;
    engine::GameObject* hand3 = nullptr;
    engine::GameObject* dialog = nullptr;
    HintSystem* hintSystem = nullptr;
  };
  Parts parts;
  // The shop's controls, found by name: a missing one leaves its step without a lift.
  engine::Button* shopButton = nullptr;
  engine::Button* shopCatTitle = nullptr;   // the cat tab (may be missing: the list is the cat tab)
  engine::Button* shopOtherTitle = nullptr; // the booster tab
  engine::Button* closeButton = nullptr;
  engine::Button* boosterCloseButton = nullptr;  // the booster window opens over the shop
  engine::GameObject* shopOtherContent = nullptr;  // the booster list; its first child is the first row
  PlayerData* playerData = nullptr;
  int levelCatTutorial = 6;
  bool tutStart = false;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnMMEvent(const BuyBoosterEvent& e) override;
  void OnMMEvent(const MMUnlockCatEvent& e) override;

  // The shop button was pressed.
  void Step2();
  // The dialog was closed.
  void TurnOffDialog();
  // The booster tab was pressed.
  void Step3();
  // The booster window's close button was pressed.
  void BoosterWindowClosed();
  // The shop's close button was pressed.
  void FinishTutorial();
  void DisableHint();

  // What the hands ask of the player now (Kind::None when the tutorial is not running).
  TutorialExpect CurrentExpect() const;

 private:
  engine::GameObject* FirstBoosterRow() const;
  engine::Routine LiftRowLater();
  engine::Routine DisableHintLater();
  void SetMask(int order);
  bool isFinish() const;
  bool subscribed = false;
  void AskToCloseShop();
  int stage = 0;  // 1 shop button, 2 booster tab, 3 booster row, 4 the booster window's close, 5 the shop's close
};

}  // namespace purrlox
