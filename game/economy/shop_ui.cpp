#include "game/economy/shop_ui.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/my_money.h"
#include "game/config/cat_data_collection.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/config/tables.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/economy/economy_texts.h"
#include "game/economy/gold_controller.h"
#include "game/economy/new_cat_popup.h"
#include "game/economy/shop_item.h"
#include "game/config/template_list.h"
#include "game/persistence/data_key.h"
#include "game/persistence/player_data.h"
#include "game/persistence/save_data.h"
#include "game/persistence/settings_keys.h"
#include "game/social/facebook_tracking.h"

namespace purrlox {

namespace {
// Purchases of a level beyond which it counts as "bought through" for the quick buy.
constexpr int kBoughtThrough = 7;
// The quick buy looks this many levels below the player's progress.
constexpr int kQuickBuyReach = 5;
// The second tab opens with the first cat above this level.
constexpr int kOtherShopLevel = 5;
// A draw of 0..99 at or below this offers a free cat for a video after a merge.
constexpr int kVideoOfferDraw = 10;
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kBlack{0, 0, 0, 1};
constexpr engine::Color kShortOfGold{1, 0.25f, 0.25f, 1};
}  // namespace

void ShopUI::FetchData() {
  // The records live as long as the store: once all are found there is nothing to ask for.
  if (catPrice && catDataCollection && playerData && templateList) return;
  auto* data = GetService<DataService>(*this);
  if (!data) return;
  if (!catPrice) catPrice = data->GetSingleData<CatPrice>(DataKey::CAT_PRICE);
  if (!catDataCollection) catDataCollection = data->GetSingleData<CatDataCollection>(DataKey::CAT_DATA_COLLECTION);
  if (!playerData) playerData = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  if (!templateList) templateList = data->GetSingleData<TemplateList>(DataKey::TEMPLATE);
}

bool ShopUI::HasParts() {
  return partsCheck.Check(*this, "ShopUI",
                          {{"ShopView", parts.ShopView},
                           {"shopContainer", parts.shopContainer},
                           {"shopItem", parts.shopItem.build ? &parts.shopItem : nullptr},
                           {"fullSlotPopup", parts.fullSlotPopup},
                           {"quickBuyButton", parts.quickBuyButton},
                           {"quickBuyIcon", parts.quickBuyIcon},
                           {"quickBuyPrice", parts.quickBuyPrice},
                           {"otherButton", parts.otherButton},
                           {"freeText", parts.freeText},
                           {"newCatPopup", parts.newCatPopup},
                           {"freeOfferUI", parts.freeOfferUI},
                           {"buildEffect", parts.buildEffect}});
}

void ShopUI::Awake() { HasParts(); }

void ShopUI::OnEnable() {
  FetchData();
  SubscribeEvents<MMUnlockCatEvent, MMGoldChangeEvent, MMFinishMergeCatEvent>();
  const int highest = SaveData::HighestCatUnlock(engine());
  if (highest > kOtherShopLevel) CheckUnlockOtherShop(highest);
}

void ShopUI::OnDisable() { UnsubscribeAllEvents(); }

void ShopUI::Start() {
  FetchData();
  SetupShopView();
  UpdateViewState();
  StartCoroutine("QuickBuyRefresh", QuickBuyRefresh());
  engine::Engine& e = engine();
  const int highest = SaveData::HighestCatUnlock(e);
  if (SaveData::IsTutorialDone(e, 3) || highest > kOtherShopLevel)
    CheckUnlockOtherShop(std::max(highest, kOtherShopLevel + 1));
}

engine::Routine ShopUI::QuickBuyRefresh() {
  while (true) {
    co_await engine::Wait(1);
    CheckQuickBuy();
  }
}

void ShopUI::OnMMEvent(const MMUnlockCatEvent& e) {
  engine::Debug::LogDebug("Unlock cat : ShopUI");
  UpdateViewState();
  CheckUnlockOtherShop(e.newLevel);
}

void ShopUI::OnMMEvent(const MMGoldChangeEvent& e) {
  CheckALlButton(e.newGold);
  CheckQuickBuy();
}

// A merge can unlock a level for gold or lock state. About one merge in nine also
// offers, while a video is ready, a free cat of the first level the player cannot
// yet buy for gold.
void ShopUI::OnMMEvent(const MMFinishMergeCatEvent&) {
  const int highest = SaveData::HighestCatUnlock(engine());
  for (ShopItem* item : itemsList) item->CheckUnlock(highest);
  engine::Engine& e = engine();
  if (e.random.Range(0, 100) > kVideoOfferDraw) return;
  if (!myMoney) myMoney = MySingleton<MyMoney>::Instance(e);
  if (!myMoney->CheckRewardAdsAvailable()) return;
  FetchData();
  parts.freeText->SetActive(true);
  for (size_t index = 1; index < itemsList.size(); ++index) {
    const int level = static_cast<int>(index);
    if (!playerData || playerData->GetShoppingTimes(level) <= kBoughtThrough) {
      itemsList[index]->EnableAds();
      return;
    }
    itemsList[index]->DisableAds();
  }
}

void ShopUI::CheckNotify() {
  parts.freeText->SetActive(false);
  for (size_t index = 1; index < itemsList.size(); ++index)
    if (itemsList[index]->hasAd) {
      parts.freeText->SetActive(true);
      return;
    }
}

void ShopUI::ShowNewcatPopup(int level) {
  engine::Debug::Log("Show New Popup");
  auto* popup = parts.newCatPopup->GetComponent<NewCatPopup>();
  if (popup && popup->HasParts()) {
    popup->Setup(level);
    parts.newCatPopup->SetActive(true);
  }
  parts.ShopView->SetActive(false);
}

void ShopUI::SetupShopView() {
  if (!catPrice || !itemsList.empty()) return;
  const int total = catDataCollection ? catDataCollection->GetTotalCat() : CatDataCollection::catTotal;
  for (int level = 1; level <= total - 1; ++level) {
    // A shorter price table sells only the levels it prices.
    if (static_cast<size_t>(level - 1) >= catPrice->dataArray.size()) {
      engine::Debug::LogWarning("CatPrice has no row for level " + std::to_string(level));
      break;
    }
    const CatPriceData& row = catPrice->dataArray[static_cast<size_t>(level - 1)];
    engine::GameObject* o =
        engine().scene.Instantiate(parts.shopItem, parts.shopContainer, parts.shopContainer->transform.Position());
    auto* item = o->GetComponent<ShopItem>();
    // Every entry is built from the same template: one that is not whole leaves the list empty.
    if (!item || !item->HasParts()) {
      if (!item) engine::Debug::LogError("shop: the entry template carries no ShopItem");
      engine().scene.Destroy(o);
      break;
    }
    o->name = "ShopItem" + std::to_string(level);
    o->transform.localPosition = {};
    if (auto* rt = engine::RectTransform::Of(*o)) rt->anchoredPosition = {};
    o->transform.localScale = {1, 1};
    item->shopUI = this;
    item->Setup(level, row.rate, row.price, row.diamondprice);
    itemsList.push_back(item);
  }
}

void ShopUI::UpdateViewState() {
  const int highest = SaveData::HighestCatUnlock(engine());
  for (ShopItem* item : itemsList)
    item->parts.itemImage->color = item->level > highest ? kBlack : kWhite;
}

void ShopUI::CheckALlButton() { CheckALlButton(Singleton<GoldController>::Instance(engine())->GetGold()); }

void ShopUI::CheckALlButton(double gold) {
  // Every entry reads the same lock level and discount: both are read once for the pass.
  if (itemsList.empty()) return;
  const int highest = SaveData::HighestCatUnlock(engine());
  const float discount = itemsList.front()->GetDiscount();
  for (ShopItem* item : itemsList) {
    item->CheckUnlock(highest);
    item->CheckGoldChange(gold, discount);
  }
}

int ShopUI::FindQuickBuyCat() {
  FetchData();
  int n = 0;
  if (playerData)
    for (int times : playerData->GetShoppingTimesList())
      if (times > kBoughtThrough) ++n;
  const int lowest = std::max(n - kQuickBuyReach, 1);
  const int highest = n + 1;
  ShopItem* best = nullptr;
  double bestPrice = 0;
  const float discount = itemsList.empty() ? 0 : itemsList.front()->GetDiscount();
  for (ShopItem* item : itemsList) {
    if (item->level < lowest || item->level > highest) continue;
    const double price = item->PriceWithDiscount(discount);
    if (!best || price < bestPrice) {
      best = item;
      bestPrice = price;
    }
  }
  return best ? best->level : 0;
}

void ShopUI::CheckQuickBuy() {
  engine::Engine& e = engine();
  // The tutorial's free eggs are level-1 cats.
  const bool tutorialBuy = SaveData::isTutorialBuy(e);
  ShopItem* item = ItemOfLevel(tutorialBuy ? 1 : FindQuickBuyCat());
  if (item) ShowQuickBuyIcon(item->level);
  if (tutorialBuy) {
    parts.quickBuyPrice->text = texts ? texts->Get(e, purrlox::TextName::free) : "free";
    parts.quickBuyPrice->font = EconomyTexts::Font(e);
    return;
  }
  if (!item) return;
  const double price = item->GetPriceWithDiscount();
  isEnoughCoin = Singleton<GoldController>::Instance(e)->GetGold() >= price;
  parts.quickBuyPrice->color = isEnoughCoin ? kWhite : kShortOfGold;
  // The price is written again only when it (or the text on the button) changed since the last time.
  std::string& shown = parts.quickBuyPrice->text;
  const NumberNotation notation = templateList ? templateList->notation : NumberNotation::Suffix;
  if (quickBuyText.written && quickBuyText.price == price && quickBuyText.list == templateList &&
      quickBuyText.notation == notation && shown == quickBuyText.text)
    return;
  shown = templateList ? templateList->ParseToStringNoDecimal(price) : std::to_string(price);
  quickBuyText = {true, price, templateList, notation, shown};
}

void ShopUI::ShowQuickBuyIcon(int level) {
  if (!catDataCollection) return;
  const std::string& icon = catDataCollection->GetCatData(level).catIcon;
  if (parts.quickBuyIcon->sprite != icon) {
    parts.quickBuyIcon->sprite = icon;
    parts.quickBuyIcon->SetNativeSize();
  }
}

void ShopUI::QuickBuy() {
  engine::Engine& e = engine();
  ShopItem* item = ItemOfLevel(FindQuickBuyCat());
  if (!item) {
    engine::Debug::LogWarning("quick buy: the shop has no entries");
    return;
  }
  if (SaveData::isTutorialBuy(e)) {
    engine::Debug::Log("free buy");
    // A free tutorial cat counts only once it is on the board.
    if (item->GenerateFreeCat()) {
      SaveData::AddFirstBuy(e);
      const int bought = e.settings.GetInt(PrefKey::FirstBuy, 0);
      if (bought == 1) FacebookTracking::SendEvent(engine(), FacebookTracking::TU_1_2_DONE);
      if (bought == 2) FacebookTracking::SendEvent(engine(), FacebookTracking::TU_1_4_DONE);
    }
  } else {
    // Judged on the balance of this moment, not of the last refresh.
    CheckQuickBuy();
    if (isEnoughCoin)
      item->QuickBuy();
    else
      OpenNotEX2();
  }
  CheckQuickBuy();
}

void ShopUI::CheckUnlockOtherShop(int catLevel) {
  if (catLevel <= kOtherShopLevel) return;
  parts.otherButton->interactable = true;
  const auto& children = parts.otherButton->gameObject().Children();
  if (!children.empty()) children.front()->SetActive(false);
}

bool ShopUI::isCanBuyInShop() {
  const double gold = Singleton<GoldController>::Instance(engine())->GetGold();
  for (ShopItem* item : itemsList)
    if (item->shoppingPrice <= gold) return true;
  return false;
}

// The offer reports "NOT_E_COIN_POPUP_Showed" itself, once it is actually shown.
void ShopUI::OpenNotEX2() { Raise(OpenX2OfferEvent{true}); }

// The buttons reach the shop even when it was left disabled for a missing part.
void ShopUI::OpenShopView() {
  if (!HasParts()) return;
  FacebookTracking::SendEvent(engine(), FacebookTracking::SHOP_TAP);
  parts.ShopView->SetActive(true);
}

void ShopUI::CloseShopPopup() {
  if (!HasParts()) return;
  parts.ShopView->SetActive(false);
  OnCloseShop();
}

void ShopUI::ShowFullSlotPopup() {
  if (!parts.fullSlotPopup->activeSelf()) parts.fullSlotPopup->SetActive(true);
}

Spot* ShopUI::FirstFreeSpot() {
  std::vector<Spot*> free = Singleton<SpotManager>::Instance(engine())->FindEmptySpots();
  return free.empty() ? nullptr : free.front();
}

ShopItem* ShopUI::ItemOfLevel(int level) {
  if (level < 1 || static_cast<size_t>(level) > itemsList.size()) return nullptr;
  ShopItem* item = itemsList[static_cast<size_t>(level - 1)];
  return item->level == level ? item : nullptr;
}

}  // namespace purrlox
