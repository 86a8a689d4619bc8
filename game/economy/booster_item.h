// One row of the booster window: a booster's name, description, icon and price,
// and its buy button. A row is owned (bought), buyable (the next rung of its
// ladder, or a lower rung not owned) or locked (a higher rung).
#pragma once
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/parts.h"
#include "game/board/callback_list.h"
#include "game/core/game_events.h"

namespace engine {
class Engine;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace purrlox {

class EconomyTexts;
class PlayerData;
class TemplateList;
struct Booster;

// A booster's kind and level in the player's language, as "Fishing(lv.2)"; the kind's
// key name when `texts` is null.
std::string BoosterTitle(const engine::Engine& e, const EconomyTexts* texts, const Booster& booster);

class BoosterItem : public engine::Component, public engine::EventListener<BuyBoosterEvent> {
 public:
  // The row's objects, wired by the row template's wiring.
  struct Parts {
    engine::Text* boosterName = nullptr;
    engine::Text* boosterDescription = nullptr;
    engine::Button* buyButton = nullptr;
    engine::Image* boosterIcon = nullptr;
    engine::GameObject* ownedIcon = nullptr;
    engine::GameObject* lockedIcon = nullptr;
    engine::Text* priceText = nullptr;
  };
  Parts parts;
  CallbackList<> OnBuyItem;  // a purchase went through
  const Booster* booster = nullptr;
  PlayerData* playerData = nullptr;
  TemplateList* templateList = nullptr;
  const EconomyTexts* texts = nullptr;  // set by the window; key names are shown without it

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnMMEvent(const BuyBoosterEvent&) override { CheckState(); }

  // Shows `newBooster` in this row and binds the buy button.
  void Setup(const Booster* newBooster);
  // Shows the row as owned, buyable (interactive when affordable) or locked.
  void CheckState();
  // Writes the name and description in the current language.
  void UpdateLanguage();
  // Buys the booster: raises the player's level of its kind, records it, pays its cost.
  // Refused (nothing changes) when the row is not buyable or the balance is short.
  void BuyBooster();
  // Not owned, of a known kind, and no more than one rung above the player's level.
  bool isCanBuy();
  // True when every part is wired (checked, and a missing one logged, once).
  bool HasParts();

 private:
  PlayerData* Player();
  unsigned buyListener = 0;
  engine::PartsOnce partsCheck;
};

}  // namespace purrlox
