// Boosters: the shipped ladder table, row states and purchases (including a
// purchase the balance cannot cover), the window's order and summaries, and the
// room objects with their info popup.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/config/tables.h"
#include "game/economy/booster_effects.h"
#include "game/economy/booster_infor_popup.h"
#include "game/economy/booster_item.h"
#include "game/economy/booster_object.h"
#include "game/economy/booster_popup.h"
#include "game/persistence/settings_keys.h"
#include "garden_fixture.h"

using namespace purrlox;
using economy_test::Garden;

namespace {
// Exercises boosters from the config table up to the open window. BoosterGarden opens the popup so
// that its rows exist. Tests then change gold or levels on the shared player data, refresh rows
// with CheckState, buy, and read the outcome from row widgets, settings, events and the log.
// Writing Gold directly does not refresh a row, so CheckState has to come between the write and a
// check of the button.
struct BuyCounter : engine::EventListener<BuyBoosterEvent> {
  int count = 0;
  void OnMMEvent(const BuyBoosterEvent&) override { ++count; }
};

// A garden with the booster window opened once, so its rows exist.
struct BoosterGarden : Garden {
  BoosterPopup* popup = nullptr;
  // The popup starts hidden, so it is found by walking the scene's object list for its component.
  // A garden without a BoosterPopup would leave the pointer null and crash on the next statement.
  BoosterGarden() {
    for (auto& o : e().scene.Objects())
      if (auto* p = o->GetComponent<BoosterPopup>()) popup = p;
    popup->gameObject().SetActive(true);
    Frames(1);
  }
  // Rows are found by object name, so "FishingRod1" looks up "FishingRod1Row". The result is
  // dereferenced unchecked: the ID must be one of the table's.
  BoosterItem& Row(const std::string& id) { return *e().scene.Find(id + "Row")->GetComponent<BoosterItem>(); }
  enum class State { Owned, Buyable, Locked };
  // Derives the state from what the player would see, not from the row's own logic. Buyable covers
  // rows whose price is out of reach too; affordability shows only in the button's interactable
  // flag. Widgets that fit none of the three states fail the expectation here and still return
  // Buyable.
  State StateOf(const std::string& id) {
    BoosterItem& r = Row(id);
    if (r.parts.ownedIcon->activeSelf() && !r.parts.buyButton->gameObject().activeSelf()) return State::Owned;
    if (r.parts.lockedIcon->activeSelf() && !r.parts.buyButton->gameObject().activeSelf()) return State::Locked;
    EXPECT_TRUE(r.parts.buyButton->gameObject().activeSelf() && !r.parts.lockedIcon->activeSelf()) << id;
    return State::Buyable;
  }
  // The container's child order is the order on screen. Children without a BoosterItem are
  // skipped, so decoration cannot shift the indices.
  std::vector<std::string> Order() {
    std::vector<std::string> ids;
    for (engine::GameObject* child : popup->parts.container->Children())
      if (auto* item = child->GetComponent<BoosterItem>()) ids.push_back(item->booster->ID);
    return ids;
  }
};
using State = BoosterGarden::State;
}  // namespace

TEST(Boosters, ShippedTableHoldsSevenRodsThenTheCoupons) {
  testing_support::TestEngine t;
  auto table = LoadBoosterCollection(t->resources);
  // Seven rods and at least one coupon, so both branches below are reached.
  ASSERT_GE(table->list.size(), 8u);
  std::set<std::string> ids;
  for (size_t i = 0; i < table->list.size(); ++i) {
    const Booster& b = table->list[i];
    const bool rod = i < 7;
    EXPECT_EQ(b.boosterType, rod ? BoosterType::FishingEarning : BoosterType::ShopDiscount) << b.ID;
    // Levels restart at 1 for each kind: index 6 is rod level 7, and index 7 is coupon level 7 - 6
    // = 1.
    EXPECT_EQ(b.level, rod ? static_cast<int>(i) + 1 : static_cast<int>(i) - 6) << b.ID;
    EXPECT_TRUE(ids.insert(b.ID).second) << "IDs are unique: " << b.ID;
    EXPECT_TRUE(t->resources.Find(b.image).has_value()) << b.image;
    EXPECT_FALSE(b.boosterName.empty() || b.description.empty()) << b.ID;
    EXPECT_GT(b.value, 0) << b.ID;
    // A discount is a fraction of the price, so 1 would already make the cats free. Earnings
    // bonuses may exceed 1, which is more than double pay.
    EXPECT_LT(b.value, b.boosterType == BoosterType::ShopDiscount ? 1.0f : 10.0f) << b.ID;
    // Rungs are compared only within one kind; the first coupon begins a new ladder and may be
    // cheaper and weaker than the last rod.
    if (i > 0 && table->list[i - 1].boosterType == b.boosterType) {
      EXPECT_GT(b.value, table->list[i - 1].value) << "each rung does more: " << b.ID;
      EXPECT_GT(b.cost, table->list[i - 1].cost) << "and costs more: " << b.ID;
    }
  }
}

TEST(Boosters, EffectLookupsUseTheRowOfThePlayersLevel) {
  BoosterCollection table;
  // Two earning rows share level 1 on purpose, so the lookup has to choose between 0.25 and 0.5.
  table.list = {{"a", "A1", "", BoosterType::FishingEarning, 1, "", 0.25f, 10},
                {"b", "B1", "", BoosterType::ShopDiscount, 1, "", 0.1f, 10},
                {"c", "A1bis", "", BoosterType::FishingEarning, 1, "", 0.5f, 10}};
  PlayerData player;
  // A new player has level 0, which no row carries, so both lookups return their neutral value:
  // multiply by 1, take off 0.
  EXPECT_EQ(FishingEarningFactor(&table, &player), 1.0f);
  EXPECT_EQ(ShopDiscountFraction(&table, &player), 0.0f);
  player.fishingEarnLevel = 1;
  player.discountShopLevel = 1;
  EXPECT_EQ(FishingEarningFactor(&table, &player), 1.25f) << "the first matching row wins";
  EXPECT_EQ(ShopDiscountFraction(&table, &player), 0.1f);
  player.fishingEarnLevel = 2;
  EXPECT_EQ(FishingEarningFactor(&table, &player), 1.0f) << "no row for the level: no effect";
  struct Case {
    float value;
    const char* text;
  } cases[] = {{0.25f, "25"}, {0.1f, "10"}, {0.05f, "5"}, {0.125f, "13"}, {1.5f, "150"}, {0, "0"}};
  // Percentages are rounded to whole numbers with halves going up: 0.125 is 12.5 percent and shows
  // as "13", where cutting off would give "12".
  for (const Case& c : cases) EXPECT_EQ(BoosterPercentText(c.value), c.text) << c.value;
}

TEST(Boosters, FreshPlayerCanBuyTheFirstRungsOnly) {
  BoosterGarden g;
  g.player().Gold = 0;
  // The rows were set up with the garden's starting gold, so each has to be refreshed after the
  // direct write.
  for (auto* row : g.popup->boosters) row->CheckState();
  EXPECT_EQ(g.StateOf("FishingRod1"), State::Buyable);
  EXPECT_FALSE(g.Row("FishingRod1").parts.buyButton->interactable) << "5K is out of reach of an empty purse";
  EXPECT_EQ(g.StateOf("FishingRod2"), State::Locked);
  EXPECT_EQ(g.StateOf("ShopCoupon1"), State::Buyable);
  EXPECT_TRUE(g.Row("ShopCoupon1").parts.buyButton->interactable) << "a free booster needs no gold";
  EXPECT_EQ(g.Row("ShopCoupon1").parts.priceText->text, "Free");
  EXPECT_EQ(g.Row("FishingRod1").parts.priceText->text, "5K");
  EXPECT_EQ(g.Row("FishingRod1").parts.boosterName->text, "Fishing(lv.1)");
  // The trailing space belongs to the expected text, here and in the coupon's.
  EXPECT_EQ(g.Row("FishingRod1").parts.boosterDescription->text, "Fish earnings increase 10% ");
  EXPECT_EQ(g.Row("ShopCoupon1").parts.boosterDescription->text, "All cats 5% off ");
}

TEST(Boosters, BuyingARungRaisesTheLevelAndUnlocksTheNext) {
  BoosterGarden g;
  // The first rod costs 5000, so 1000 must remain afterwards.
  g.player().Gold = 6000;
  BuyCounter bought;
  g.e().events.Subscribe<BuyBoosterEvent>(&bought);
  engine::LogCapture log;
  // An entry is already stored, so the test can tell appending from overwriting.
  g.e().settings.SetString(PrefKey::NewBooster, "-ShopCoupon1");
  g.Row("FishingRod1").CheckState();
  ASSERT_TRUE(g.Row("FishingRod1").parts.buyButton->IsInteractable());
  g.Row("FishingRod1").parts.buyButton->Click();
  EXPECT_EQ(g.player().fishingEarnLevel, 1);
  EXPECT_EQ(g.player().boostersUnlocked, std::vector<std::string>{"FishingRod1"});
  EXPECT_EQ(g.player().Gold, 1000);
  EXPECT_EQ(g.e().settings.GetString(PrefKey::NewBooster), "-ShopCoupon1-FishingRod1");
  EXPECT_EQ(bought.count, 1);
  EXPECT_TRUE(log.Has("buy booster"));
  EXPECT_EQ(g.StateOf("FishingRod1"), State::Owned);
  // No CheckState is called on this row: the purchase itself must refresh the other rows. Level 1
  // opens rung 2 only, which is why rung 3 stays locked.
  EXPECT_EQ(g.StateOf("FishingRod2"), State::Buyable) << "the next rung unlocks at once";
  EXPECT_EQ(g.StateOf("FishingRod3"), State::Locked);
  EXPECT_TRUE(g.popup->parts.notify->activeSelf());
  // Ties the purchase to the pond: a bonus of 0.1 gives the spot a factor of 1 + 0.1.
  EXPECT_EQ(g.Economy(12).GetBooster(), 1.1f);
  // The counter is a local destroyed before the garden, so it must leave the event list first.
  g.e().events.Unsubscribe<BuyBoosterEvent>(&bought);
}

TEST(Boosters, PurchaseChecksTheBalanceAndOwnershipItself) {
  BoosterGarden g;
  g.player().Gold = 6000;
  BoosterItem& rod = g.Row("FishingRod1");
  rod.CheckState();
  ASSERT_TRUE(rod.parts.buyButton->IsInteractable());
  g.wallet().SpendGold(2000);  // gold spent elsewhere: the button still looks affordable
  // Confirms the stale state the test depends on: 4000 gold is left against a price of 5000, yet
  // the button is still enabled.
  ASSERT_TRUE(rod.parts.buyButton->IsInteractable());
  engine::LogCapture log;
  // Called directly, past the button, so only the checks inside BuyBooster can stop the purchase.
  rod.BuyBooster();
  EXPECT_EQ(g.player().Gold, 4000) << "never below zero, nothing paid";
  EXPECT_EQ(g.player().fishingEarnLevel, 0);
  EXPECT_TRUE(g.player().boostersUnlocked.empty());
  EXPECT_TRUE(log.Has("not enough gold"));
  EXPECT_FALSE(rod.parts.buyButton->interactable) << "the stale button is refreshed";

  g.player().Gold = 1e6;
  rod.CheckState();
  rod.BuyBooster();
  rod.BuyBooster();  // a second press of the same row
  // Paid once. After the first purchase 995000 gold remained, so the second press was refused for
  // ownership and not for lack of gold.
  EXPECT_EQ(g.player().Gold, 1e6 - 5000);
  EXPECT_EQ(g.player().fishingEarnLevel, 1);
  EXPECT_EQ(g.player().boostersUnlocked.size(), 1u);
  EXPECT_TRUE(log.Has("booster not buyable"));
  g.Row("FishingRod3").BuyBooster();  // a locked rung
  EXPECT_EQ(g.player().fishingEarnLevel, 1);
}

TEST(Boosters, WindowSortsBuyableRowsOnTopAndSummarisesTheBonuses) {
  BoosterGarden g;
  std::vector<std::string> order = g.Order();
  ASSERT_EQ(order.size(), 14u);
  EXPECT_EQ(order[0], "ShopCoupon1") << "buyable rows in reverse table order";
  EXPECT_EQ(order[1], "FishingRod1");
  EXPECT_EQ(order[2], "FishingRod2") << "then the others in table order";
  // Two buyable rows come first, then FishingRod2 to FishingRod7 fill indices 2 to 7, which puts
  // the second coupon at 8.
  EXPECT_EQ(order[8], "ShopCoupon2");
  EXPECT_EQ(g.popup->GetFirst()->booster->ID, "ShopCoupon1");
  EXPECT_EQ(g.popup->parts.container->Children().front()->GetComponent<BoosterItem>(), g.popup->GetFirst());
  EXPECT_EQ(g.popup->parts.fishingEarningText->text, "No fishing earning bonus");
  EXPECT_EQ(g.popup->parts.discountText->text, "No discount in shop");

  g.player().Gold = 1e6;
  g.Row("ShopCoupon1").BuyBooster();
  // The summary follows the purchase while the window stays open.
  EXPECT_EQ(g.popup->parts.discountText->text, "All cats 5% off ");
  EXPECT_EQ(g.popup->parts.fishingEarningText->text, "No fishing earning bonus");
  g.Row("FishingRod1").BuyBooster();
  EXPECT_EQ(g.popup->parts.fishingEarningText->text, "Fish earnings increase 10% ");
  // The order is read again only after closing and reopening the window. By then rung 2 of each
  // kind is buyable, and reverse table order puts the coupon above the rod.
  g.popup->gameObject().SetActive(false);
  g.popup->gameObject().SetActive(true);
  order = g.Order();
  EXPECT_EQ(order[0], "ShopCoupon2");
  EXPECT_EQ(order[1], "FishingRod2");
  EXPECT_EQ(g.popup->parts.discountText->text, "All cats 5% off ");
}

TEST(Boosters, RoomObjectShowsItsDetailsWhenTapped) {
  Garden g;
  engine::GameObject* rod = nullptr;
  for (auto& o : g.e().scene.Objects())
    if (o->name == "FishingRod2") rod = o.get();
  ASSERT_NE(rod, nullptr);
  EXPECT_FALSE(rod->activeSelf()) << "shown by the room once bought";
  rod->SetActive(true);
  // The first child is the new-marker. It is switched on here so that the tap has something to
  // hide.
  rod->Children().front()->SetActive(true);
  // Brings the rod's place in the room into view, and the frame after it lets the move take effect
  // before the tap.
  g.e().mainCamera->gameObject().transform.SetPosition(rod->Parent()->transform.Position());
  g.Frames(1);
  g.Tap(*rod);
  auto* info = rod->GetComponent<BoosterObject>()->parts.boosterInforPopup;
  ASSERT_TRUE(info->gameObject().activeSelf());
  EXPECT_EQ(info->parts.boosterName->text, "Willow Rod");
  EXPECT_EQ(info->parts.boosterID->text, "Fishing(lv.2)") << "the kind and level, not the internal ID";
  EXPECT_FALSE(rod->Children().front()->activeSelf()) << "the new-marker goes";
}
