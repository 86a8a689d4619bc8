// The x2 gold offer: 150 more seconds of x2 (up to 30 minutes) for a rewarded video
// or 3 gems, with the time left counting down live under a fill bar. The quick buy
// opens it when the player is short of gold, which its analytics tell apart.
#pragma once
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/parts.h"
#include "game/board/callback_list.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace purrlox {

class GoldController;
class GoldX2Data;
class MyMoney;
class PlayerData;

class X2GoldPopup : public engine::Component {
 public:
  // The gem button takes another grant only while the time left is at most this.
  static constexpr int kGemGrantLimit = 1650;

  // The popup's objects, wired by its builder.
  struct Parts {
    engine::Text* timeText = nullptr;
    engine::Image* processBarCustom = nullptr;
    engine::Button* gemButton = nullptr;
    engine::Button* x2Button = nullptr;
    engine::GameObject* successPopup = nullptr;
    engine::Image* x2Image = nullptr;
  };
  Parts parts;
  std::string x2Sprite;  // the picture put into x2Image after a purchase
  GoldX2Data* goldX2Data = nullptr;
  GoldController* goldController = nullptr;
  PlayerData* playerData = nullptr;
  MyMoney* myMoney = nullptr;  // the rewarded videos; the game's own when not set
  bool isWatchedAd = false;    // a boost was bought while the popup was open
  bool notEnoughGold = false;  // opened by a quick buy the player could not pay

  // The x2 step of the feature highlight is done (a purchase, or the popup closed).
  CallbackList<> OnX2StepDone;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // The countdown text, the bar and the gem button's state from the time left.
  void SetProgress();
  // The video button: one grant for a watched video, then the popup closes.
  void WatchAds();
  // The gem button: one grant for 3 gems; the popup stays open.
  void UseDiamond();
  // The close button.
  void ClosePopup();
  // The success popup after a purchase, and the analytics of a short-of-gold opening.
  void Openx2Effect();
  // True when every part is wired (checked, and a missing one logged, once).
  bool HasParts();

 private:
  bool FetchData();
  void GrantBought();
  engine::PartsOnce partsCheck;
};

}  // namespace purrlox
