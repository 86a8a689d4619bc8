// The cat shop: the list of entries for cat levels 1 to 29 in the shop window, the
// quick-buy button of the main screen (the cheapest cat around the player's
// progress, refreshed every second), the second tab, and the full-board popup.
// It sits on an always-active object, so the quick buy and its refresh run while
// the window is closed. Reached through Singleton<ShopUI>.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/parts.h"
#include "engine/scene/scene.h"
#include "game/board/callback_list.h"
#include "game/config/number_notation.h"
#include "game/core/game_events.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace purrlox {

class CatDataCollection;
class EconomyTexts;
class MyMoney;
class PlayerData;
class ShopItem;
class Spot;
class TemplateList;
struct CatPrice;

class ShopUI : public engine::Component,
               public engine::EventListener<MMUnlockCatEvent>,
               public engine::EventListener<MMGoldChangeEvent>,
               public engine::EventListener<MMFinishMergeCatEvent> {
 public:
  // The shop's objects, wired by its builders and checked when the shop wakes.
  struct Parts {
    engine::GameObject* ShopView = nullptr;
    engine::GameObject* shopContainer = nullptr;
    engine::Prefab shopItem;  // the entry template; its root carries a ShopItem
    engine::GameObject* fullSlotPopup = nullptr;
    engine::Button* quickBuyButton = nullptr;
    engine::Image* quickBuyIcon = nullptr;
    engine::Text* quickBuyPrice = nullptr;
    engine::Button* otherButton = nullptr;  // the second tab; its first child is the lock mark
    engine::GameObject* freeText = nullptr;
    engine::GameObject* newCatPopup = nullptr;  // carries a NewCatPopup
    engine::GameObject* freeOfferUI = nullptr;  // carries a FreeOfferUI
    engine::GameObject* buildEffect = nullptr;  // the purchase burst; its animator has the state "Play"
  };
  Parts parts;
  std::shared_ptr<const EconomyTexts> texts;

  std::vector<ShopItem*> itemsList;  // index 0 is level 1
  CatPrice* catPrice = nullptr;
  CatDataCollection* catDataCollection = nullptr;
  PlayerData* playerData = nullptr;
  TemplateList* templateList = nullptr;
  int genCatTime = 0;  // cats created since the last upgrade offer
  MyMoney* myMoney = nullptr;  // the rewarded videos; the game's own when not set
  bool isEnoughCoin = false;

  // Hooks for the screens that build on the shop.
  CallbackList<> OnShopStepDone;        // a purchase was made from the list (the feature highlight)
  CallbackList<> OnCloseShop;           // the window was closed (the main screen)
  CallbackList<int> OnCatInfomation;    // an entry's information button, with its level

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnMMEvent(const MMUnlockCatEvent& e) override;
  void OnMMEvent(const MMGoldChangeEvent& e) override;
  void OnMMEvent(const MMFinishMergeCatEvent& e) override;

  // Builds one entry per cat level below the top of the catalogue from the price table.
  void SetupShopView();
  // Levels above the highest cat reached show as black silhouettes.
  void UpdateViewState();
  // Every entry's button state and gold button, with the current balance.
  void CheckALlButton();
  // The level the quick buy offers: the cheapest discounted price among the levels
  // around the player's progress (the lower level on a tie); 0 without entries.
  int FindQuickBuyCat();
  // Refreshes the quick-buy button's price, colour and icon.
  void CheckQuickBuy();
  // Shows the picture of the level the quick-buy button sells.
  void ShowQuickBuyIcon(int level);
  // The quick-buy button: a free tutorial egg, a purchase, or the x2 offer when gold is short.
  void QuickBuy();
  // Opens the second tab once a cat above level 5 was reached.
  void CheckUnlockOtherShop(int catLevel);
  // True when some entry's undiscounted price is within the gold balance (locked or not).
  bool isCanBuyInShop();
  // Asks for the x2 gold offer for a player short of gold (OpenX2OfferEvent).
  void OpenNotEX2();
  // Shows the free-cat badge exactly while some entry above level 1 offers a cat for a video.
  void CheckNotify();
  // Presents a cat of `level` just obtained from an offer, over the closed shop window.
  void ShowNewcatPopup(int level);
  // The shop button: opens the window.
  void OpenShopView();
  // The window's close button.
  void CloseShopPopup();
  // Shows the full-board popup unless it is already shown.
  void ShowFullSlotPopup();
  // The first shown, empty normal spot, or null.
  Spot* FirstFreeSpot();
  // The entry selling `level`, or null.
  ShopItem* ItemOfLevel(int level);
  // True when every part is wired (checked, and a missing one logged, once).
  bool HasParts();

 private:
  void FetchData();
  void CheckALlButton(double gold);
  engine::Routine QuickBuyRefresh();
  engine::PartsOnce partsCheck;
  // The price the quick-buy button was last written for, with the table and its notation, and the text written.
  struct QuickBuyText {
    bool written = false;
    double price = 0;
    const TemplateList* list = nullptr;
    NumberNotation notation = NumberNotation::Suffix;
    std::string text;
  };
  QuickBuyText quickBuyText;
};

}  // namespace purrlox
