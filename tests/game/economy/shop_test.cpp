// The cat shop in a whole garden: prices with growth and discount, the button an
// entry shows by the lock rules, the quick-buy choice, list purchases for gold and
// gems (and what a full board or a short balance does), the tutorial's free eggs,
// the view state, and the shipped price table.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/config/tables.h"
#include "game/config/template_list.h"
#include "game/economy/shop_item.h"
#include "game/economy/shop_ui.h"
#include "game/persistence/save_data.h"
#include "game/persistence/settings_keys.h"
#include "garden_fixture.h"

using namespace purrlox;
using economy_test::Garden;

namespace {
struct ShopGarden : Garden {
  ShopGarden() { e().settings.SetInt(PrefKey::FirstBuy, 2); }
  ShopUI& shop() { return *Singleton<ShopUI>::Instance(e()); }
  ShopItem& Item(int level) { return *shop().ItemOfLevel(level); }
  TemplateList& Templates() { return *store().GetSingleData<TemplateList>(DataKey::TEMPLATE); }
  void Buy(int level, int times) {
    for (int i = 0; i < times; ++i) player().AddShoppingTimes(level);
  }
  // Gives the player ShopDiscount level `level` worth `value`.
  void Discount(int level, float value) {
    auto* table = store().GetSingleData<BoosterCollection>(DataKey::BOOSTER_COLLECTION);
    table->list.insert(table->list.begin(), Booster{"test", "TestCoupon", "", BoosterType::ShopDiscount, level, "", value, 0});
    player().discountShopLevel = level;
  }
  int CatsOnBoard() {
    int n = 0;
    for (Spot* s : spots().spots) n += s->cat != nullptr;
    return n;
  }
  void FillBoard() {
    for (Spot* s : spots().FindEmptySpots()) {
      auto* o = Singleton<PoolingSystem>::Instance(e())->CreateNewObjectInPool(PoolID::Cat);
      auto* cat = o->GetComponent<Cat>();
      cat->SetLevel(1);
      e().events.Raise(MMAssignCatToSpotEvent(cat, s));
    }
  }
};
}  // namespace

TEST(Shop, ListHoldsOneEntryPerLevelBelowTheTopFromTheShippedTable) {
  ShopGarden g;
  ASSERT_EQ(g.shop().itemsList.size(), 29u);
  auto* table = g.store().GetSingleData<CatPrice>(DataKey::CAT_PRICE);
  ASSERT_EQ(table->dataArray.size(), 29u);
  for (int level = 1; level <= 29; ++level) {
    ShopItem& item = g.Item(level);
    EXPECT_EQ(item.level, level);
    EXPECT_EQ(item.originValue, table->dataArray[level - 1].price);
    EXPECT_EQ(item.diamondPrice, table->dataArray[level - 1].diamondprice);
    EXPECT_EQ(item.parts.levelText->text, std::to_string(level));
    // Each level costs more than the one below, so buying low and merging is never a loss at the start.
    if (level > 1) {
      EXPECT_GT(item.originValue, g.Item(level - 1).originValue * 2);
    }
  }
}

TEST(Shop, PriceGrowsBySinglePrecisionPowerAndTheDiscountCutsIt) {
  struct Case {
    int bought;
    float discount;
    const char* label;  // "" when the label is hidden
  };
  for (const Case c : {Case{2, 0, ""}, Case{2, 0.1f, "10%"}, Case{0, 0.125f, "12%"}, Case{5, 0.05f, "5%"}}) {
    ShopGarden g;
    if (c.discount > 0) g.Discount(3, c.discount);
    g.Buy(4, c.bought);
    ShopItem& item = g.Item(4);
    item.Setup(4, 1.15f, 100, 9);
    const double undiscounted = 100 * static_cast<double>(std::pow(1.15f, static_cast<float>(c.bought)));
    EXPECT_EQ(item.shoppingPrice, undiscounted) << c.bought;
    EXPECT_EQ(item.GetPriceWithDiscount(), undiscounted * static_cast<double>(1.0f - c.discount)) << c.label;
    EXPECT_EQ(item.parts.discountText->gameObject().Parent()->activeSelf(), c.discount > 0) << c.label;
    if (c.discount > 0) {
      EXPECT_EQ(item.parts.discountText->text, c.label);
    }
  }
  ShopGarden g;
  g.Buy(4, 2);
  g.Item(4).Setup(4, 1.15f, 100, 9);
  EXPECT_NEAR(g.Item(4).shoppingPrice, 132.25, 1e-4);
  EXPECT_EQ(g.Item(4).parts.priceText->text, "132");
}

TEST(Shop, EntryShowsTheButtonOfTheLockRules) {
  struct Case {
    int highest, level, boughtBelow;
    bool hasAd;
    ShopButton shown;
  };
  const Case cases[] = {
      {1, 1, 0, false, ShopButton::Lock},   // the highest level reached and above are locked
      {2, 1, 0, false, ShopButton::Buy},    // level 1 is always for gold once unlocked
      {9, 5, 7, false, ShopButton::Gem},    // seven purchases of level 4 are not enough
      {9, 5, 8, false, ShopButton::Buy},    // the eighth makes level 5 a gold purchase
      {6, 6, 20, false, ShopButton::Lock},  // however often level 5 was bought
      {9, 5, 0, true, ShopButton::Ad},      // the video offer shows over everything
  };
  for (const Case& c : cases) {
    ShopGarden g;
    g.e().settings.SetInt(PrefKey::HighestLevelCat, c.highest);
    g.Buy(c.level - 1, c.boughtBelow);
    ShopItem& item = g.Item(c.level);
    item.hasAd = c.hasAd;
    item.CheckUnlock();
    EXPECT_EQ(item.ShownButton(), c.shown) << "H " << c.highest << " level " << c.level << " below " << c.boughtBelow;
  }
}

TEST(Shop, GemOnlyLevelTurnsGoldBuyableAfterTheEighthPurchaseBelow) {
  ShopGarden g;
  g.e().settings.SetInt(PrefKey::HighestLevelCat, 9);
  g.Buy(4, 7);
  g.shop().CheckALlButton();
  EXPECT_EQ(g.Item(5).ShownButton(), ShopButton::Gem);
  g.player().Gold = 1e12;
  g.Item(4).GenerateCat(PayWith::Gold);  // the eighth purchase of level 4
  EXPECT_EQ(g.player().GetShoppingTimes(4), 8);
  EXPECT_EQ(g.Item(5).ShownButton(), ShopButton::Buy);
}

TEST(Shop, ViewStateShowsLevelsAboveTheHighestAsSilhouettes) {
  ShopGarden g;
  g.e().settings.SetInt(PrefKey::HighestLevelCat, 6);
  g.shop().UpdateViewState();
  g.shop().CheckALlButton();
  const engine::Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
  EXPECT_EQ(g.Item(6).parts.itemImage->color, white);
  EXPECT_EQ(g.Item(6).ShownButton(), ShopButton::Lock);
  for (int level : {7, 15, 29}) EXPECT_EQ(g.Item(level).parts.itemImage->color, black) << level;
}

TEST(Shop, QuickBuyChoosesTheCheapestAroundProgressLowerLevelOnATie) {
  ShopGarden g;
  for (int level = 1; level <= 8; ++level) g.Buy(level, 8);  // n = 8: levels 3 to 9
  g.Buy(12, 3);                                              // not above 7: not counted
  for (ShopItem* item : g.shop().itemsList) item->Setup(item->level, 1, 1000.0 + item->level, 1);
  g.Item(2).Setup(2, 1, 10, 1);   // cheaper, but below the window
  g.Item(10).Setup(10, 1, 10, 1); // cheaper, but above it
  EXPECT_EQ(g.shop().FindQuickBuyCat(), 3);
  g.Item(7).Setup(7, 1, 500, 1);
  g.Item(5).Setup(5, 1, 500, 1);
  EXPECT_EQ(g.shop().FindQuickBuyCat(), 5);
  // The choice is by the discounted price the player pays.
  g.Discount(1, 0.5f);
  g.Item(9).Setup(9, 1, 499, 1);
  EXPECT_EQ(g.shop().FindQuickBuyCat(), 9);
}

TEST(Shop, QuickBuyOfANewPlayerOffersLevelOne) {
  ShopGarden g;
  EXPECT_EQ(g.shop().FindQuickBuyCat(), 1);
}

TEST(Shop, TutorialQuickBuysAreFreeEggsCountedOnlyWhenPlaced) {
  ShopGarden g;
  g.e().settings.SetInt(PrefKey::FirstBuy, 0);
  g.Frames(9);  // the one-second refresh has written the tutorial's text
  EXPECT_EQ(g.shop().parts.quickBuyPrice->text, "Free");
  const double gold = g.player().Gold;
  g.shop().QuickBuy();
  EXPECT_EQ(g.e().settings.GetInt(PrefKey::FirstBuy, 0), 1);
  g.shop().QuickBuy();
  EXPECT_EQ(g.e().settings.GetInt(PrefKey::FirstBuy, 0), 2);
  EXPECT_EQ(g.player().Gold, gold);
  EXPECT_EQ(g.CatsOnBoard(), 2);
  EXPECT_EQ(g.player().GetShoppingTimes(1), 0);
  Spot* first = g.spots().FindSpotByID(0);
  ASSERT_TRUE(first->cat);
  EXPECT_TRUE(first->cat->isEgg);
  EXPECT_FALSE(first->cat->isFree);

  // A free egg that finds no spot is not spent.
  ShopGarden full;
  full.e().settings.SetInt(PrefKey::FirstBuy, 1);
  full.FillBoard();
  full.shop().QuickBuy();
  EXPECT_EQ(full.e().settings.GetInt(PrefKey::FirstBuy, 0), 1);
  EXPECT_TRUE(full.shop().parts.fullSlotPopup->activeSelf());
}

TEST(Shop, QuickBuyWithoutEnoughGoldChargesNothing) {
  ShopGarden g;
  g.player().Gold = 10;
  g.Frames(1);
  g.shop().QuickBuy();
  EXPECT_EQ(g.player().Gold, 10);
  EXPECT_EQ(g.CatsOnBoard(), 0);
  EXPECT_EQ(g.shop().parts.quickBuyPrice->color, (engine::Color{1, 0.25f, 0.25f, 1}));
}

TEST(Shop, ListPurchaseForGemsLeavesTheGoldPriceAndCountAlone) {
  ShopGarden g;
  g.e().settings.SetInt(PrefKey::HighestLevelCat, 9);
  ShopItem& item = g.Item(5);
  g.player().Gem = item.diamondPrice - 1;
  item.GenerateCat(PayWith::Gems);  // too few gems: nothing happens
  EXPECT_EQ(g.CatsOnBoard(), 0);
  g.player().Gem = item.diamondPrice + 2;
  const double gold = g.player().Gold, price = item.shoppingPrice;
  item.GenerateCat(PayWith::Gems);
  EXPECT_EQ(g.player().Gem, 2);
  EXPECT_EQ(g.player().Gold, gold);
  EXPECT_EQ(g.player().GetShoppingTimes(5), 0);
  EXPECT_EQ(item.shoppingPrice, price);
  ASSERT_TRUE(g.spots().FindSpotByID(0)->cat);
  EXPECT_EQ(g.spots().FindSpotByID(0)->cat->level, 5);
}

TEST(Shop, ListPurchaseForGoldChargesTheDiscountedPriceAndRaisesIt) {
  ShopGarden g;
  g.Discount(2, 0.1f);
  g.e().settings.SetInt(PrefKey::HighestLevelCat, 3);
  ShopItem& item = g.Item(2);
  g.Buy(1, 8);
  g.shop().OpenShopView();
  g.Frames(1);
  g.shop().CheckALlButton();
  const double price = item.GetPriceWithDiscount(), gold = g.player().Gold;
  ASSERT_TRUE(item.parts.buyButton->IsInteractable());
  item.parts.buyButton->Click();
  EXPECT_EQ(g.player().Gold, gold - price);
  EXPECT_EQ(g.player().GetShoppingTimes(2), 1);
  EXPECT_EQ(item.shoppingTimes, 1);
  EXPECT_GT(item.GetPriceWithDiscount(), price);
  EXPECT_EQ(g.spots().FindSpotByID(0)->cat->level, 2);
  EXPECT_TRUE(g.spots().FindSpotByID(0)->cat->isEgg);
  // The burst plays over the entry while the window is open.
  EXPECT_TRUE(g.shop().parts.buildEffect->activeInHierarchy());
  EXPECT_EQ(g.shop().parts.buildEffect->Parent()->Parent(), &item.parts.buyButton->gameObject());
}

TEST(Shop, FullBoardShowsThePopupAndChargesNothing) {
  ShopGarden g;
  g.e().settings.SetInt(PrefKey::HighestLevelCat, 3);
  g.FillBoard();
  const double gold = g.player().Gold;
  g.Item(1).GenerateCat(PayWith::Gold);
  EXPECT_TRUE(g.shop().parts.fullSlotPopup->activeSelf());
  g.shop().parts.fullSlotPopup->SetActive(false);
  g.shop().QuickBuy();
  EXPECT_TRUE(g.shop().parts.fullSlotPopup->activeSelf());
  EXPECT_EQ(g.player().Gold, gold);
  EXPECT_EQ(g.player().GetShoppingTimes(1), 0);
}

TEST(Shop, AffordabilityForHintsUsesTheUndiscountedPriceOfAnyEntry) {
  ShopGarden g;
  g.Discount(2, 0.5f);
  const double cheapest = g.Item(1).shoppingPrice;
  g.player().Gold = cheapest * 0.75;  // affordable only with the discount
  EXPECT_FALSE(g.shop().isCanBuyInShop());
  g.player().Gold = cheapest;  // level 1 is locked for a new player, and still counts
  EXPECT_TRUE(g.shop().isCanBuyInShop());
}

TEST(Shop, SecondTabOpensWithTheFirstCatAboveLevelFive) {
  ShopGarden g;
  engine::Button* tab = g.shop().parts.otherButton;
  g.shop().CheckUnlockOtherShop(5);
  EXPECT_FALSE(tab->interactable);
  g.e().events.Raise(MMUnlockCatEvent(6));
  EXPECT_TRUE(tab->interactable);
  EXPECT_FALSE(tab->gameObject().Children().front()->activeSelf());
}

// The wallet's gold events refresh every entry and the quick-buy button while the
// window is closed, with the lock level and discount of that moment.
TEST(Shop, GoldEventsKeepEntriesAndQuickBuyRightWhileTheWindowIsClosed) {
  ShopGarden g;
  g.e().settings.SetInt(PrefKey::HighestLevelCat, 2);
  ASSERT_FALSE(g.shop().parts.ShopView->activeSelf());
  ShopItem& one = g.Item(1);
  ShopItem& two = g.Item(2);
  engine::Text& quick = *g.shop().parts.quickBuyPrice;
  const engine::Color white{1, 1, 1, 1}, red{1, 0.25f, 0.25f, 1};
  const double price = one.GetPriceWithDiscount();

  // The balance crosses level 1's price upwards and back down.
  g.player().Gold = 0;
  g.wallet().AddGold(price - 1);
  EXPECT_FALSE(one.parts.buyButton->interactable);
  EXPECT_EQ(quick.color, red);
  g.wallet().AddGold(1);
  EXPECT_TRUE(one.parts.buyButton->interactable);
  EXPECT_EQ(quick.color, white);
  g.wallet().SpendGold(1);
  EXPECT_FALSE(one.parts.buyButton->interactable);
  EXPECT_EQ(quick.color, red);

  // A discount booster starts (its purchase spends gold, free or not): the same balance now covers the price.
  const std::string undiscounted = quick.text;
  g.Discount(1, 0.5f);
  g.wallet().SpendGold(0);
  EXPECT_TRUE(one.parts.buyButton->interactable);
  EXPECT_EQ(quick.color, white);
  EXPECT_EQ(quick.text, g.Templates().ParseToStringNoDecimal(one.GetPriceWithDiscount()));
  EXPECT_NE(quick.text, undiscounted);

  // A new level unlocks: level 2 was locked and is now sold, for gems until level 1 is bought through.
  EXPECT_EQ(two.ShownButton(), ShopButton::Lock);
  g.e().settings.SetInt(PrefKey::HighestLevelCat, 3);
  g.wallet().AddGold(0);
  EXPECT_EQ(two.ShownButton(), ShopButton::Gem);
  g.Buy(1, 8);
  g.wallet().AddGold(0);
  EXPECT_EQ(two.ShownButton(), ShopButton::Buy);
}

// The quick-buy price is written again whenever what it shows would differ: the
// price, the notation, or a text another state left on the button.
TEST(Shop, QuickBuyTextFollowsNotationAndTheTutorialsText) {
  ShopGarden g;
  g.Item(1).Setup(1, 1, 123000, 1);
  engine::Text& quick = *g.shop().parts.quickBuyPrice;
  g.shop().CheckQuickBuy();
  ASSERT_EQ(quick.text, "123K");

  TemplateList& table = g.Templates();
  table.notation = NumberNotation::Scientific;
  g.shop().CheckQuickBuy();
  EXPECT_EQ(quick.text, "1.23e5") << "same price, new notation";
  table.notation = NumberNotation::Suffix;

  g.e().settings.SetInt(PrefKey::FirstBuy, 0);
  g.shop().CheckQuickBuy();
  EXPECT_EQ(quick.text, "Free");
  g.e().settings.SetInt(PrefKey::FirstBuy, 2);
  g.shop().CheckQuickBuy();
  EXPECT_EQ(quick.text, "123K") << "same price and notation as before the tutorial's text";
}
