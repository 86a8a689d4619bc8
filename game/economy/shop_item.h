// One entry of the cat shop: a cat level with its gold price (growing with every
// gold purchase of the level), its gem price, the shop discount, and the button
// that shows (gold, gems, locked, or the video offer). It also creates the bought
// cat as an egg on the first free spot.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/parts.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace purrlox {

class CatDataCollection;
class PlayerData;
class ShopUI;
class Spot;
class TemplateList;
struct BoosterCollection;
class MyMoney;

enum class PayWith { Gold, Gems };
// Whether a created cat was a gift (shown with the free marker) and whether it arrives unopened.
enum class CatGift { Bought, Free };
enum class CatShell { Egg, Hatched };

// What an entry is showing, in the order the dump and the tests name them.
enum class ShopButton { Buy, Gem, Lock, Ad, None };

class ShopItem : public engine::Component {
 public:
  // The entry's objects, wired by the template's wiring and checked before the
  // shop first sets the entry up.
  struct Parts {
    engine::Image* itemImage = nullptr;
    engine::Text* priceText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* nameText = nullptr;
    engine::Text* discountText = nullptr;  // its parent is the badge shown with a discount
    engine::Text* goldSpeedText = nullptr;
    engine::Button* buyButton = nullptr;
    engine::Button* gemButton = nullptr;  // a text below it shows the gem price
    engine::Button* infomation = nullptr;
    engine::Button* lockButton = nullptr;
    engine::Button* adsButton = nullptr;
  };
  Parts parts;

  ShopUI* shopUI = nullptr;
  int level = 0;
  double originValue = 0;
  float ratioPrice = 1;
  int diamondPrice = 0;
  int shoppingTimes = 0;
  double shoppingPrice = 0;
  bool hasAd = false;

  CatDataCollection* catData = nullptr;
  TemplateList* templateList = nullptr;
  PlayerData* playerData = nullptr;
  BoosterCollection* boosterCollection = nullptr;
  MyMoney* myMoney = nullptr;  // the rewarded videos; the game's own when not set

  void Awake() override;
  // An entry shown again recomputes its price and discount label.
  void OnEnable() override;

  // Sets the entry up for cat level `level` with its price row.
  void Setup(int level, float ratioPrice, double originValue, int diamonPrice);
  // shoppingPrice = originValue x ratioPrice^shoppingTimes, the power in single precision.
  void UpdatePrice();
  // The gold price after the shop discount.
  double GetPriceWithDiscount();
  // The gold price after the discount fraction `discount` (what GetDiscount gives).
  double PriceWithDiscount(float discount) const;
  // The shop-discount fraction of the player's discount booster (0.1 = 10 % off), or 0.
  float GetDiscount();
  // Shows the discount label ("10%") when there is a discount, hides it otherwise.
  void SetDiscountText();
  // Shows the button the lock rules give: video offer, locked, gold or gems.
  void CheckUnlock();
  // The same with the highest cat level reached given (a pass over the list reads it once).
  void CheckUnlock(int highestCatUnlock);
  // Makes the gold button interactive exactly when `gold` covers the discounted price.
  void CheckGoldChange(double gold);
  // The same with the discount fraction given (a pass over the list reads it once).
  void CheckGoldChange(double gold, float discount);
  // A purchase from the list (the gold and gem buttons).
  void GenerateCat(PayWith payment);
  // Takes the gold payment of a cat just created.
  void BuyCat();
  // Takes the gem payment of a cat just created.
  void BuyCatBuyGem();
  // The quick-buy purchase of this level.
  void QuickBuy();
  // A free egg of this level (the tutorial's purchases); the full-board popup when
  // no spot is free. True when the egg was placed.
  bool GenerateFreeCat();
  // Takes a cat of `level` from the pool and seats it on `spot`; false (nothing
  // placed) without a spot or when the pool gives no cat.
  bool CreatedCat(int level, Spot* spot, CatGift gift, CatShell shell);
  // The purchase burst over this entry's gold button, while the shop window is shown.
  void PlayEffectBuy();
  // Asks the shop to show this level's cat information.
  void OpenCatInfomation();
  // The upgrade offer of a purchase; true when it took over placing the cat.
  bool FreeUpgradeCat();
  // The highest level the upgrade offer is made for: the levels bought more than 7
  // times, minus 1, at least 1.
  int GetCatFreeOffer();
  // The video button: a free opened cat of this level for a watched video.
  void WatchAd();
  // After a watched video: waits a frame, then places the free cat on `spot` (or
  // the first free spot when that one was taken meanwhile) and presents it.
  engine::Routine RewardCallback(Spot* spot);
  // Offers this entry's cat for a video in place of its gold and gem buttons.
  void EnableAds();
  // Withdraws the video offer.
  void DisableAds();

  // The button this entry shows now.
  ShopButton ShownButton() const;
  // True when every part is wired (checked, and a missing one logged, once).
  bool HasParts();

 private:
  void FetchData();
  void WritePriceText();
  engine::PartsOnce partsCheck;
};

}  // namespace purrlox
