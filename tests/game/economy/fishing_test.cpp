// Fishing on a spot: the catch cycle and its payout, early collection by a tap,
// payout when the cat leaves, the multipliers judged at payout, the basket's looks.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "game/config/cat_data_collection.h"
#include "game/config/tables.h"
#include "game/economy/fish.h"
#include "garden_fixture.h"

using namespace purrlox;
using economy_test::Garden;
using economy_test::kStep;

namespace {
// Runs a seated cat's fishing cycle on simulated time and compares the gold in the spot, the
// basket and the player's purse. Catches fill the spot, the basket shows how full it is, and a
// payout after the rest, by a tap or when the cat leaves moves the gold to the player. Many checks
// stop one kStep before an event and then take that last step, which pins the moment exactly. Seat
// must come before the time is run, because an empty spot earns nothing.
struct CollectCounter : engine::EventListener<CollectFishEvent> {
  int count = 0;
  void OnMMEvent(const CollectFishEvent&) override { ++count; }
};

// Asks the game's own formula for the gold of one catch, with only the level set, so expectations
// follow the balance data. Level 1 gives 3.
double Rate(int level) {
  CatGameData d;
  d.level = level;
  return d.GetFishingGoldRate();
}
}  // namespace

TEST(Fishing, OneCyclePaysFourCatchesAfterCatchesPauseAndRest) {
  Garden g;
  Cat& cat = g.Seat(12, 1);
  FishingSpotEconomy& spot = g.Economy(12);
  const CatGameData& d = cat.GetData();
  const float ft = d.GetFishingTime();
  // 3.375 has an exact float value, so plain equality works, and the fixed times in the other
  // tests rely on it.
  ASSERT_EQ(ft, 3.375f);
  EXPECT_TRUE(spot.basket->gameObject().activeSelf());
  const double start = g.player().Gold;

  g.Run(ft - kStep);
  EXPECT_EQ(spot.goldInSpot, 0);
  g.Run(kStep);
  EXPECT_EQ(spot.goldInSpot, 3) << "one catch every fishing time";
  // Three more catches make four: 4 x 3 = 12, which is the basket's capacity at level 1.
  g.Run(3 * ft);
  EXPECT_EQ(spot.goldInSpot, 12);
  // After the fourth catch come a pause of 3.375 - 1 = 2.375 seconds and the cat's rest time. This
  // stops one step short of the payout.
  g.Run((ft - 1) + d.restTime - kStep);
  EXPECT_EQ(spot.goldInSpot, 12) << "a full basket waits once more and rests before paying";
  EXPECT_EQ(g.player().Gold, start);
  g.Run(kStep);
  EXPECT_EQ(g.player().Gold, start + 12);
  EXPECT_EQ(spot.goldInSpot, 0);
  EXPECT_EQ(spot.basket->CurrentLevel(), 0);
  g.Run(ft);
  EXPECT_EQ(spot.goldInSpot, 3) << "the next cycle starts at once";
}

TEST(Fishing, PayoutAppliesMultiplierAndBoosterAtTheMomentOfPayout) {
  struct Case {
    const char* name;
    int boosts;  // 0 none, 2 x2, 5 x5
    int fishingEarnLevel;
    // The rod factors are floats widened to double, as in the game. Writing 1.1 as a double would
    // differ by about 2e-8, far beyond the tolerance used below.
    double factor;
  } cases[] = {
      {"plain", 0, 0, 1.0},
      {"x2", 2, 0, 2.0},
      {"x5", 5, 0, 5.0},
      {"x2 with rod 1", 2, 1, 2.0 * static_cast<double>(1.1f)},
      {"x5 with rod 7", 5, 7, 5.0 * static_cast<double>(2.5f)},
      {"level without a row", 0, 12, 1.0},
  };
  for (const Case& c : cases) {
    Garden g;
    g.player().fishingEarnLevel = c.fishingEarnLevel;
    Cat& cat = g.Seat(12, 2);
    const CatGameData& d = cat.GetData();
    g.Run(4 * d.GetFishingTime());
    // The gold in the spot is the plain catch value even with a rod level set; factors are not
    // applied until payout.
    ASSERT_EQ(g.Economy(12).goldInSpot, 4 * Rate(2)) << c.name;
    // The fish were caught without a boost; the boost starts just before payout.
    if (c.boosts == 2) g.wallet().EnableX2Gold();
    if (c.boosts == 5) g.wallet().EnableX5Gold();
    const double before = g.player().Gold;
    g.Run((d.GetFishingTime() - 1) + d.restTime + kStep);
    const double expected = 4 * Rate(2) * c.factor;
    // The tolerance is relative, as it only has to absorb rounding in the multiplication and in
    // the difference of two balances.
    EXPECT_NEAR(g.player().Gold - before, expected, expected * 1e-12) << c.name;
  }
}

TEST(Fishing, BoosterFactorIsExactlyOneWithoutALevel) {
  Garden g;
  FishingSpotEconomy& spot = g.Economy(12);
  EXPECT_EQ(spot.GetBooster(), 1.0f);
  g.player().fishingEarnLevel = 3;
  EXPECT_EQ(spot.GetBooster(), 1.3f);
  // 1.3f is slightly below 1.3, so the exact result is about 129.999995 and not 130.
  EXPECT_EQ(spot.CalculateGold(100), 100 * static_cast<double>(1.3f));
}

TEST(Fishing, TapPaysWhatTheBasketHoldsAndRestartsTheCycle) {
  Garden g;
  g.Seat(12, 1);
  FishingSpotEconomy& spot = g.Economy(12);
  Basket& basket = *spot.basket;
  CollectCounter collected;
  g.e().events.Subscribe<CollectFishEvent>(&collected);
  int tutorialHeard = 0;
  // The address of the counter serves as the listener's key.
  basket.collectGold.Add(&tutorialHeard, [&] { ++tutorialHeard; });
  // 7.25 seconds: two catches, then half a second into the third wait. Without a restart the next
  // catch would come 2.875 seconds after the tap, before the check at 3.375 minus one step.
  g.Run(2 * 3.375 + 0.5);
  ASSERT_EQ(spot.goldInSpot, 6);
  EXPECT_EQ(basket.CurrentLevel(), 2);
  const double before = g.player().Gold;

  g.Tap(basket.gameObject());
  EXPECT_EQ(g.player().Gold, before + 6);
  EXPECT_EQ(spot.goldInSpot, 0);
  EXPECT_EQ(basket.CurrentLevel(), 0);
  EXPECT_EQ(collected.count, 1);
  EXPECT_EQ(tutorialHeard, 1);
  EXPECT_FALSE(basket.collectAble) << "the tap animation plays";
  // The cycle starts over from its first wait, counted from the tap.
  g.Run(3.375 - kStep);
  EXPECT_EQ(spot.goldInSpot, 0);
  g.Run(kStep);
  EXPECT_EQ(spot.goldInSpot, 3);
  EXPECT_TRUE(basket.collectAble);
  g.e().events.Unsubscribe<CollectFishEvent>(&collected);
}

TEST(Fishing, TapOnAnEmptyBasketOrDuringTheTapAnimationPaysNothing) {
  Garden g;
  g.Seat(12, 1);
  FishingSpotEconomy& spot = g.Economy(12);
  Basket& basket = *spot.basket;
  CollectCounter collected;
  g.e().events.Subscribe<CollectFishEvent>(&collected);
  const double start = g.player().Gold;
  g.Tap(basket.gameObject());
  EXPECT_EQ(g.player().Gold, start);
  EXPECT_EQ(collected.count, 0);
  // The empty basket did receive the tap, so the unchanged gold is not just a tap that missed.
  EXPECT_TRUE(g.e().tweens.ActiveCount() > 0) << "the punch plays on an empty basket too";

  g.Run(3.375);
  ASSERT_EQ(spot.goldInSpot, 3);
  g.Tap(basket.gameObject());
  ASSERT_EQ(g.player().Gold, start + 3);
  // Without new gold the second tap would pay nothing anyway, and the lock during the animation
  // would go untested.
  spot.SetGold(5);  // gold arrives while the first tap still plays
  g.Tap(basket.gameObject());
  EXPECT_EQ(g.player().Gold, start + 3);
  EXPECT_EQ(spot.goldInSpot, 5);
  EXPECT_EQ(collected.count, 1);
  // Long enough for the punch to end and too short for another catch, so the basket still holds
  // exactly 5.
  g.Run(0.5);
  g.Tap(basket.gameObject());
  EXPECT_EQ(g.player().Gold, start + 8) << "collectable again once the punch ended";
  EXPECT_EQ(basket.transform().localScale, engine::Vec2(1, 1));
  g.e().events.Unsubscribe<CollectFishEvent>(&collected);
}

TEST(Fishing, CatLeavingPaysOutTheBasketAndHidesIt) {
  Garden g;
  Cat& cat = g.Seat(12, 1);
  FishingSpotEconomy& spot = g.Economy(12);
  g.Run(3 * 3.375);
  ASSERT_EQ(spot.goldInSpot, 9);
  g.wallet().EnableX2Gold();
  const double before = g.player().Gold;
  // Leaving pays through the same multiplier as a normal payout: 9 gold with x2 makes 18.
  g.spots().FindSpotByID(12)->ClearSpot();
  EXPECT_EQ(g.player().Gold, before + 18);
  EXPECT_EQ(spot.goldInSpot, 0);
  EXPECT_EQ(spot.cat, nullptr);
  EXPECT_FALSE(spot.basket->gameObject().activeSelf());
  // Longer than the 13.5 seconds four catches take, so a cycle left running would show up in the
  // spot or the purse.
  g.Run(20);
  EXPECT_EQ(g.player().Gold, before + 18) << "an empty spot earns nothing";
  // The spot must drop its listener on the cat, or later level changes would still reach a spot
  // the cat has left.
  EXPECT_EQ(cat.OnUpdateLevel.Empty(), true);
}

TEST(Fishing, LevelChangeDuringACycleTakesEffectAtTheNextCatch) {
  Garden g;
  Cat& cat = g.Seat(12, 1);
  FishingSpotEconomy& spot = g.Economy(12);
  g.Run(3.375);
  ASSERT_EQ(spot.goldInSpot, 3);
  cat.SetLevel(2);
  g.Run(3.375);
  // The first 3 gold keep the old level's value; only the catch after the change uses the new
  // rate.
  EXPECT_DOUBLE_EQ(spot.goldInSpot, 3 + Rate(2));
}

TEST(Fishing, BasketLookFollowsHowFullItIs) {
  Garden g;
  g.Seat(12, 1);  // capacity 12
  Basket& basket = g.BasketOf(12);
  auto* picture = basket.gameObject().GetComponent<engine::SpriteRenderer>();
  struct Case {
    double gold;
    int level;
    bool full;
  } cases[] = {
      {1, 1, false},  {3, 1, false}, {3.6, 2, false}, {6, 2, false}, {8, 3, false},
      {9.6, 3, false},  // 80 %: keeps the look it had
      {12, 4, true},    {13, 4, true},
  };
  // The cases share one basket and their order matters: 9.6 of 12 keeps the previous look, so it
  // must follow 8, which set level 3. By share of capacity, 3 is 25 percent and still level 1,
  // while 3.6 is 30 percent and level 2. Gold above capacity stays at level 4.
  for (const Case& c : cases) {
    basket.OnGoldChange(c.gold);
    EXPECT_EQ(basket.CurrentLevel(), c.level) << c.gold;
    EXPECT_EQ(picture->sprite, "art/board/basket_" + std::to_string(c.level)) << c.gold;
    EXPECT_EQ(basket.parts.fullEffect->activeSelf(), c.full) << c.gold;
    EXPECT_EQ(basket.parts.fullText->activeSelf(), c.full) << c.gold;
  }
  // Called while the basket is full, so the full effect has to be switched off as well as the
  // level.
  basket.Reset();
  EXPECT_EQ(basket.CurrentLevel(), 0);
  EXPECT_FALSE(basket.parts.fullEffect->activeSelf());
}

TEST(Fishing, BasketBounceSettlesBackInPlace) {
  Garden g;
  g.Seat(12, 1);
  Basket& basket = g.BasketOf(12);
  const engine::Vec2 home = basket.transform().localPosition;
  // Each bounce starts while the previous one is still moving. If one took the current position as
  // its resting place, the offset would build up and the basket would end away from home.
  for (int i = 0; i < 5; ++i) {
    basket.OnGoldChange(2);
    g.Frames(1);
  }
  g.Tap(basket.gameObject());  // cuts the last bounce short
  g.Run(1);
  EXPECT_EQ(basket.transform().localPosition, home);
}

TEST(Fishing, CollectionShowsACoinFromThePool) {
  Garden g;
  g.Seat(12, 1);
  g.Run(3.375);
  auto* pools = Singleton<PoolingSystem>::Instance(g.e());
  // Only the size is kept: the list itself changes with the tap and is fetched again afterwards.
  const size_t before = pools->GetListActiveObject(PoolID::CollectCoin)->size();
  g.Tap(g.BasketOf(12).gameObject());
  auto* active = pools->GetListActiveObject(PoolID::CollectCoin);
  ASSERT_EQ(active->size(), before + 1);
  // The coin just taken is the last in the active list.
  EXPECT_EQ(active->back()->transform.Position(), g.BasketOf(12).transform().Position());
}

TEST(Fishing, AllEightSpotsFishSideBySide) {
  Garden g;
  // Spots 12 to 19 get cats of level 1 to 8, one of each.
  for (int id = 12; id <= 19; ++id) g.Seat(id, id - 11);
  g.Run(4 * 3.375);
  for (int id = 12; id <= 19; ++id) EXPECT_GT(g.Economy(id).goldInSpot, 0) << id;
  double sum = 0;
  // The comparison below is exact, so the sum is added spot by spot; another order of adding
  // doubles could differ in the last digits.
  for (Spot* s : g.spots().fishingSpots) sum += GoldController::GetGoldEvg(s->cat->GetData());
  EXPECT_EQ(g.wallet().CalculateGoldAvg(), sum);
}

TEST(Fishing, TapThroughTheInterfaceIsIgnored) {
  Garden g;
  g.Seat(12, 1);
  g.Run(3.375);
  ASSERT_EQ(g.Economy(12).goldInSpot, 3);
  engine::GameObject* window = nullptr;
  for (auto& o : g.e().scene.Objects())
    if (o->name == "BoosterPopup") window = o.get();
  window->SetActive(true);  // the window covers the pond
  const double before = g.player().Gold;
  g.Tap(g.BasketOf(12).gameObject());
  EXPECT_EQ(g.player().Gold, before);
  // The gold must still be in the spot: a blocked tap may neither pay nor empty the basket.
  EXPECT_EQ(g.Economy(12).goldInSpot, 3);
  window->SetActive(false);
  // The same tap pays once the window is closed, which proves the window was what stopped it.
  g.Tap(g.BasketOf(12).gameObject());
  EXPECT_EQ(g.player().Gold, before + 3);
}

TEST(Fishing, PondFishSwimTheirLapsOnThePath) {
  Garden g;
  std::vector<Fish*> fish = g.e().scene.FindObjectsOfType<Fish>();
  ASSERT_FALSE(fish.empty());
  for (Fish* f : fish) {
    EXPECT_GE(f->_timeRoll, 22);
    EXPECT_LE(f->_timeRoll, 59);
    EXPECT_EQ(f->_timeRoll, std::floor(f->_timeRoll)) << "whole seconds a lap";
  }
  for (int frame = 0; frame < 60 * 8; ++frame) {
    g.Frames(1);
    for (Fish* f : fish) {
      const engine::Vec2 p = f->transform().Position();
      // The lap timer may pass the lap time by up to one step before it starts over.
      EXPECT_LE(f->tempTime, f->_timeRoll + kStep);
      // An assertion that ends the test at the first stray fish, as up to 480 frames of every fish
      // would otherwise fail one by one. The allowed band is y from -9.45 to -7.05 and x within
      // 4.6 of the centre.
      ASSERT_NEAR(p.y, -8.25f, 1.2f) << "stays in the pond";
      ASSERT_NEAR(p.x, 0, 4.6f);
    }
  }
}
