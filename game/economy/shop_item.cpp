/*
 * Runs one cat row of the shop: its texts and price, which of its buttons shows, and the ways to
 * get its cat. Setup fills the row; UpdatePrice and WritePriceText must follow each change of the
 * purchase count, in that order. The buying methods ask the shop for a free spot, have CreatedCat
 * take a cat from the pool and announce it by events, and then charge gold or gems. A watched
 * video leads to RewardCallback, which seats a cat without charge. The count of cats made lives in
 * the shop window, is shared by its rows and decides when the upgrade offer may appear.
 */
#include "game/economy/shop_item.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/my_money.h"
#include "game/ads/remote_setting_variables.h"
#include "game/board/cat.h"
#include "game/config/cat_data_collection.h"
#include "game/board/cat_graphic.h"
#include "game/board/spot.h"
#include "game/config/tables.h"
#include "game/core/pooling_system.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/economy/booster_effects.h"
#include "game/economy/free_offer_ui.h"
#include "game/economy/gold_controller.h"
#include "game/economy/shop_ui.h"
#include "game/config/template_list.h"
#include "game/persistence/data_key.h"
#include "game/persistence/player_data.h"
#include "game/persistence/save_data.h"
#include "game/social/facebook_tracking.h"
#include "game/core/sound_controller.h"

namespace purrlox {

namespace {
// Where a new cat appears above its spot, so that it drops onto it.
constexpr engine::Vec2 kDropHeight{0, 2.5f};
// The upgrade offer waits for a cat above this level.
constexpr int kUpgradeOfferFromHighest = 5;
// Purchases of a level beyond which it counts as bought through.
constexpr int kBoughtThrough = 7;

void ShowButton(engine::Button* b, bool shown) {
  // SetActive is called only on a real change, so repeated refreshes do not switch buttons
  // needlessly.
  if (b->gameObject().activeSelf() != shown) b->gameObject().SetActive(shown);
}
bool IsShown(const engine::Button* b) { return b->gameObject().activeSelf(); }
}  // namespace

void ShopItem::FetchData() {
  // The records live as long as the store: once all are found there is nothing to ask for.
  if (catData && templateList && playerData && boosterCollection) return;
  auto* data = GetService<DataService>(*this);
  if (!data) return;
  // Each record is asked for only while its pointer is null, so one that was not available yet is
  // tried again at the next call.
  if (!catData) catData = data->GetSingleData<CatDataCollection>(DataKey::CAT_DATA_COLLECTION);
  if (!templateList) templateList = data->GetSingleData<TemplateList>(DataKey::TEMPLATE);
  if (!playerData) playerData = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  if (!boosterCollection) boosterCollection = data->GetSingleData<BoosterCollection>(DataKey::BOOSTER_COLLECTION);
}

bool ShopItem::HasParts() {
  return partsCheck.Check(*this, "ShopItem",
                          {{"itemImage", parts.itemImage},
                           {"priceText", parts.priceText},
                           {"levelText", parts.levelText},
                           {"nameText", parts.nameText},
                           {"discountText", parts.discountText},
                           {"goldSpeedText", parts.goldSpeedText},
                           {"buyButton", parts.buyButton},
                           {"gemButton", parts.gemButton},
                           {"infomation", parts.infomation},
                           {"lockButton", parts.lockButton},
                           {"adsButton", parts.adsButton}});
}

void ShopItem::Awake() {
  HasParts();
  FetchData();
}

void ShopItem::OnEnable() {
  // Level 0 means Setup has not run yet, so there is no price to write. Later the texts are
  // written anew, since the discount may have changed while the row was hidden.
  if (level <= 0) return;
  UpdatePrice();
  WritePriceText();
  SetDiscountText();
}

// The level must be stored before the purchase count is read, and ratio, base price and count
// before UpdatePrice. If the catalogue is not found, picture, name and gold rate keep what they
// showed before.
void ShopItem::Setup(int newLevel, float newRatio, double newOrigin, int diamonPrice) {
  FetchData();
  level = newLevel;
  diamondPrice = diamonPrice;
  const CatGameData* cat = catData ? &catData->GetCatData(level) : nullptr;
  if (cat) {
    parts.itemImage->sprite = cat->catIcon;
    parts.itemImage->SetNativeSize();
  }
  ratioPrice = newRatio;
  originValue = newOrigin;
  shoppingTimes = playerData ? playerData->GetShoppingTimes(level) : 0;
  UpdatePrice();
  WritePriceText();
  parts.levelText->text = std::to_string(level);
  if (cat) {
    parts.nameText->text = cat->catName;
    const double perSecond = GoldController::GetGoldEvg(*cat);
    parts.goldSpeedText->text =
        (templateList ? templateList->ParseToStringDecimal(perSecond) : std::to_string(perSecond)) + "/s";
  }
  if (auto* text = parts.gemButton->gameObject().GetComponentInChildren<engine::Text>(true))
    text->text = std::to_string(diamondPrice);
  SetDiscountText();
  CheckUnlock();
}

void ShopItem::UpdatePrice() {
  // The price is the base times the ratio to the power of the purchases: base 100, ratio 1.5 and 2
  // purchases give 100 * 2.25 = 225, and no purchases give the base itself. The power is taken in
  // float; computing it in double would shift the prices slightly.
  const float power = std::pow(ratioPrice, static_cast<float>(shoppingTimes));
  shoppingPrice = originValue * static_cast<double>(power);
}

float ShopItem::GetDiscount() {
  FetchData();
  return ShopDiscountFraction(boosterCollection, playerData);
}

double ShopItem::GetPriceWithDiscount() { return PriceWithDiscount(GetDiscount()); }

double ShopItem::PriceWithDiscount(float discount) const {
  // The discount is a fraction: 0.25 on a price of 225 leaves 168.75. The stored shoppingPrice
  // stays undiscounted, so a discount that ends needs no undoing.
  const float factor = 1.0f - discount;
  return shoppingPrice * static_cast<double>(factor);
}

void ShopItem::SetDiscountText() {
  const float discount = GetDiscount();
  engine::GameObject* holder = parts.discountText->gameObject().Parent();
  if (discount > 0) {
    // The percentage is cut, not rounded: 0.125 shows as "12%". The text's parent is switched
    // along with it, so the whole badge disappears when there is no discount.
    parts.discountText->text = std::to_string(static_cast<int>(discount * 100)) + "%";
    if (holder) holder->SetActive(true);
  } else if (holder) {
    holder->SetActive(false);
  }
}

void ShopItem::WritePriceText() {
  const double price = GetPriceWithDiscount();
  // Only the text is shortened; buying compares and charges the exact price, such as 168.75.
  parts.priceText->text =
      templateList ? templateList->ParseToStringNoDecimal(price) : std::to_string(std::llround(price));
}

void ShopItem::CheckUnlock() { CheckUnlock(SaveData::HighestCatUnlock(engine())); }

// A video offer goes before everything else. Without one, a row at or above the highest unlocked
// level is locked: with highest at 6, level 6 shows the lock. Below that, gold is accepted once
// the level before has been bought more than 7 times, so level 5 asks for gems until level 4
// reaches 8 purchases.
void ShopItem::CheckUnlock(int highest) {
  if (hasAd) {
    ShowButton(parts.adsButton, true);
    return;
  }
  ShowButton(parts.adsButton, false);
  FetchData();
  if (level >= highest) {
    ShowButton(parts.lockButton, true);
    ShowButton(parts.gemButton, false);
    ShowButton(parts.buyButton, false);
    return;
  }
  ShowButton(parts.lockButton, false);
  if (level == 1) {
    ShowButton(parts.buyButton, true);
  } else if (playerData && playerData->GetShoppingTimes(level - 1) > 7) {
    ShowButton(parts.buyButton, true);
    ShowButton(parts.gemButton, false);
  } else {
    ShowButton(parts.gemButton, true);
    ShowButton(parts.buyButton, false);
  }
}

void ShopItem::CheckGoldChange(double gold) { CheckGoldChange(gold, GetDiscount()); }

void ShopItem::CheckGoldChange(double gold, float discount) {
  // Exactly enough gold counts as enough. A caller that already has the discount can pass it,
  // which saves looking it up for each row.
  parts.buyButton->interactable = gold >= PriceWithDiscount(discount);
}

void ShopItem::GenerateCat(PayWith payment) {
  FetchData();
  engine::Engine& e = engine();
  if (payment == PayWith::Gold) {
    // Funds are compared first, and a purchase that cannot be paid returns before the shop is
    // asked for a spot or refreshed. A full board takes no payment but still refreshes the shop
    // below.
    if (Singleton<GoldController>::Instance(e)->GetGold() < GetPriceWithDiscount()) return;
  } else if (!playerData || playerData->Gem < diamondPrice) {
    return;
  }
  if (Spot* spot = shopUI ? shopUI->FirstFreeSpot() : nullptr) {
    // A purchase is paid only for a cat that is on the board.
    const bool placed = FreeUpgradeCat() || CreatedCat(level, spot, CatGift::Bought, CatShell::Egg);
    if (placed) {
      if (payment == PayWith::Gems)
        BuyCatBuyGem();
      else
        BuyCat();
    }
  } else if (shopUI) {
    shopUI->ShowFullSlotPopup();
  }
  if (!shopUI) return;
  shopUI->CheckQuickBuy();
  shopUI->CheckALlButton();
  shopUI->OnShopStepDone();
}

void ShopItem::BuyCat() {
  FetchData();
  if (auto* sound = SoundController::instance(engine())) sound->PlaySFX(CONSTANCE_STRING::TAP_BUY);
  // Gold is spent before the count rises and UpdatePrice runs, so this purchase costs the price
  // that was shown. With base 100 and ratio 1.5 the third cat costs 225 and the next one 337.5.
  Singleton<GoldController>::Instance(engine())->SpendGold(GetPriceWithDiscount());
  shoppingTimes += 1;
  if (playerData) playerData->AddShoppingTimes(level);
  UpdatePrice();
  WritePriceText();
  PlayEffectBuy();
}

void ShopItem::BuyCatBuyGem() {
  FetchData();
  FacebookTracking::SendEvent(engine(), FacebookTracking::DIAMOND_CAT_TAP);
  if (!playerData) return;
  // The balance is not tested here; GenerateCat has done so. Gem purchases leave the purchase
  // count alone, so they do not raise the gold price.
  playerData->Gem -= diamondPrice;
  PlayEffectBuy();
  Raise(MMGemChangeEvent(playerData->Gem));
}

void ShopItem::QuickBuy() {
  FacebookTracking::SendEvent(engine(), FacebookTracking::QUICKBUY_TAP);
  if (!shopUI) return;
  if (Spot* spot = shopUI->FirstFreeSpot()) {
    // When the upgrade offer opens, it takes the place of the purchase: no cat is made and no gold
    // is spent.
    if (!FreeUpgradeCat() && CreatedCat(level, spot, CatGift::Bought, CatShell::Egg)) BuyCat();
  } else {
    shopUI->ShowFullSlotPopup();
  }
  shopUI->CheckQuickBuy();
  shopUI->CheckALlButton();
}

// Charges nothing and leaves the purchase count as it is; true means that a cat was really made.
bool ShopItem::GenerateFreeCat() {
  if (!shopUI) return false;
  if (Spot* spot = shopUI->FirstFreeSpot()) return CreatedCat(level, spot, CatGift::Bought, CatShell::Egg);
  shopUI->ShowFullSlotPopup();
  return false;
}

bool ShopItem::CreatedCat(int catLevel, Spot* spot, CatGift gift, CatShell shell) {
  if (!spot) return false;
  engine::Engine& e = engine();
  engine::GameObject* o = Singleton<PoolingSystem>::Instance(e)->CreateNewObjectInPool(PoolID::Cat);
  Cat* cat = o ? o->GetComponent<Cat>() : nullptr;
  if (!cat) return false;
  // The cat comes from a pool and may have been used before, so both flags are set each time, not
  // only when they are true.
  cat->isFree = gift == CatGift::Free;
  cat->isEgg = shell == CatShell::Egg;
  cat->SetLevel(catLevel);
  o->transform.SetPosition(spot->transform().Position() + kDropHeight);
  // Level, flags and position are set before the events, since listeners receive the cat itself.
  // Every failure returns before this point, so no event is raised for a cat that was not made.
  Raise(MMAssignCatToSpotEvent(cat, spot));
  Raise(MMBuyCatEvent(cat));
  if (shopUI) {
    shopUI->genCatTime += 1;
    engine::Debug::Log("Gen cat time = " + std::to_string(shopUI->genCatTime));
  }
  if (cat->catGraphic) cat->catGraphic->ChangeGraphic();
  return true;
}

void ShopItem::PlayEffectBuy() {
  if (!shopUI || !shopUI->parts.ShopView->activeInHierarchy()) return;
  engine::GameObject* effect = shopUI->parts.buildEffect;
  // The burst's parent moves under this row's buy button and keeps its local placement, because
  // all rows share the one effect.
  if (engine::GameObject* holder = effect->Parent()) holder->SetParent(&parts.buyButton->gameObject(), false);
  // The burst hides itself at its end, so it is activated before it is played from the start.
  effect->SetActive(true);
  if (auto* animator = effect->GetComponent<engine::Animator>()) animator->Play("Play", 0);
}

void ShopItem::OpenCatInfomation() {
  if (shopUI) shopUI->OnCatInfomation(level);
}

bool ShopItem::FreeUpgradeCat() {
  engine::Engine& e = engine();
  const int genCatTime = shopUI ? shopUI->genCatTime : 0;
  engine::Debug::Log("Calling free upgrade: " + std::to_string(genCatTime) + " - " +
                     std::to_string(RemoteSettingVariables::free_upgrade_times));
  // The offer needs three things: a highest cat of level 6 or more, more cats made than
  // free_upgrade_times (at 10, the eleventh qualifies), and this level within the reach of
  // GetCatFreeOffer.
  if (SaveData::HighestCatUnlock(e) <= kUpgradeOfferFromHighest) return false;
  if (RemoteSettingVariables::free_upgrade_times >= genCatTime) return false;
  if (GetCatFreeOffer() < level) return false;
  auto* offer = shopUI ? shopUI->parts.freeOfferUI->GetComponent<FreeOfferUI>() : nullptr;
  // A row of level 3 offers a cat of level 5. The counter returns to 0 only after the offer has
  // opened, so a refused Setup leaves the count for the next try.
  if (!offer || !offer->Setup(level, level + 2)) return false;
  shopUI->parts.freeOfferUI->SetActive(true);
  shopUI->genCatTime = 0;
  return true;
}

int ShopItem::GetCatFreeOffer() {
  FetchData();
  int boughtThrough = 0;
  if (playerData)
    for (int times : playerData->GetShoppingTimesList())
      if (times > kBoughtThrough) ++boughtThrough;
  // One less than the number of levels bought more than 7 times, but at least 1: counts of 9, 8, 8
  // and 7 contain three such levels and give 2, while an empty list gives 1.
  const int m = std::max(boughtThrough - 1, 1);
  engine::Debug::Log("free cat : " + std::to_string(m));
  return m;
}

void ShopItem::WatchAd() {
  // The flag falls before the video starts and is not raised again here if the video fails or the
  // board is full.
  hasAd = false;
  if (!shopUI) return;
  shopUI->CheckNotify();
  if (Spot* spot = shopUI->FirstFreeSpot()) {
    if (!myMoney) myMoney = MySingleton<MyMoney>::Instance(engine());
    engine::Engine* e = &engine();
    ShopUI* shop = shopUI;
    myMoney->ShowRewardAds([this, e, shop, spot, ref = shop->gameObject().Ref()](bool success) {
      if (!success) return;
      // The reward is queued for the main thread, and the shop is looked up again there, since it
      // may have been destroyed while the video ran.
      e->mainThread.Enqueue([this, shop, spot, ref] {
        auto o = ref.lock();
        if (!o || o->IsDestroyed()) return;
        Raise(WatchAdsEvent{});
        // The shop's object is always active, so the routine runs even when the window closed meanwhile.
        shop->StartCoroutine(RewardCallback(spot));
      });
    });
  } else {
    shopUI->ShowFullSlotPopup();
  }
  shopUI->OnShopStepDone();
}

engine::Routine ShopItem::RewardCallback(Spot* spot) {
  co_await engine::NextFrame();
  // Seating on a spot filled during the video would put two cats on it.
  if (!spot || spot->isHaveCat() || !spot->IsShown()) spot = shopUI ? shopUI->FirstFreeSpot() : nullptr;
  // The board may have filled up during the video; then the notice appears and no cat is made.
  if (!spot) {
    engine::Debug::LogWarning("No free spot for the video cat");
    if (shopUI) shopUI->ShowFullSlotPopup();
    co_return;
  }
  if (!CreatedCat(level, spot, CatGift::Free, CatShell::Hatched)) co_return;
  CheckUnlock();
  if (shopUI) shopUI->ShowNewcatPopup(level);
  PlayEffectBuy();
  FacebookTracking::SendEvent(engine(), FacebookTracking::FREECAT_TAP);
}

void ShopItem::EnableAds() {
  ShowButton(parts.buyButton, false);
  ShowButton(parts.gemButton, false);
  ShowButton(parts.adsButton, true);
  // While this flag is set CheckUnlock returns early, so a refresh of the row does not replace the
  // video button.
  hasAd = true;
}

void ShopItem::DisableAds() {
  ShowButton(parts.adsButton, false);
  // The flag must fall before CheckUnlock, which would otherwise show the video button again.
  hasAd = false;
  CheckUnlock();
}

ShopButton ShopItem::ShownButton() const {
  // The first match wins, in the order video, lock, gold, gems, so one answer comes back even if
  // several buttons are active.
  if (IsShown(parts.adsButton)) return ShopButton::Ad;
  if (IsShown(parts.lockButton)) return ShopButton::Lock;
  if (IsShown(parts.buyButton)) return ShopButton::Buy;
  if (IsShown(parts.gemButton)) return ShopButton::Gem;
  return ShopButton::None;
}

}  // namespace purrlox
