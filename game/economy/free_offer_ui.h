// The upgrade offer window: now and then a purchase places its cat and this window
// proposes to raise it by two levels for a rewarded video or 3 gems. Closing keeps
// the cat at the bought level. The counters "OFFER_UPGRADE_SHOW" and
// "OFFER_UPGRADE_SUCCESS" of the settings store report how often it is taken.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/parts.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace purrlox {

class Cat;
class CatDataCollection;
class MyMoney;
class PlayerData;
class ShopUI;
class Spot;

class FreeOfferUI : public engine::Component {
 public:
  static constexpr int kUpgradeGemCost = 3;
  static constexpr float kExitDelay = 2;  // real seconds before the close button shows

  // The window's objects and the shop it presents the cat through, wired by its builder.
  struct Parts {
    engine::Image* currentImage = nullptr;
    engine::Image* upgradeImage = nullptr;
    engine::Text* currentName = nullptr;
    engine::Text* upgradeName = nullptr;
    engine::Button* exitButton = nullptr;
    ShopUI* shopUI = nullptr;
  };
  Parts parts;
  int currentLevel = 0;
  int updateLevel = 0;
  CatDataCollection* catDataCollection = nullptr;
  PlayerData* playerData = nullptr;
  MyMoney* myMoney = nullptr;  // the rewarded videos; the game's own when not set
  Cat* newCat = nullptr;       // the cat placed for the offer
  Spot* spot = nullptr;        // where it sits

  void Awake() override;
  // Each showing counts as one offer shown.
  void OnEnable() override;

  // Places an egg of `currentLevel` on the first free spot and fills the window for
  // an upgrade to `updateLevel`; false (nothing placed) when a level has no
  // catalogue entry or no spot is free.
  bool Setup(int currentLevel, int updateLevel);
  // The video button: the cat goes up two levels for a watched video.
  void UpgradeByAd();
  // The gem button: the cat goes up two levels for 3 gems; nothing without them.
  void UpgradeByGem();
  // The close button: the cat stays at the bought level.
  void Close();
  // True when every part is wired (checked, and a missing one logged, once).
  bool HasParts();

 private:
  void FetchData();
  engine::Routine ShowExitLater();
  void Upgrade();
  void SendRatio();
  engine::PartsOnce partsCheck;
};

}  // namespace purrlox
