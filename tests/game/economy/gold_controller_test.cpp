// The gold wallet: grants and purchases, the average gold per second, the x2/x5
// multipliers with their stacking, caps and countdown, and the countdown text.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/config/cat_data_collection.h"
#include "game/economy/gold_boost_records.h"
#include "garden_fixture.h"

using namespace purrlox;
using economy_test::Garden;

namespace {
// Drives the wallet through a whole garden where frames matter, and checks bare boost records or
// static functions where they do not. The two boost records in the store are the shared state:
// grants write them, passing frames count them down, and the average and the icons follow from
// which one is active. Listeners are attached before the call under test, so the recorded lists
// hold the values in the order they were published. GoldEvents is subscribed by address and must
// be unsubscribed before it goes out of scope.
struct GoldEvents : engine::EventListener<MMGoldChangeEvent> {
  std::vector<double> seen;
  void OnMMEvent(const MMGoldChangeEvent& e) override { seen.push_back(e.newGold); }
};
}  // namespace

TEST(GoldController, GrantsAndPurchasesMoveTheBalanceAndAnnounceIt) {
  Garden g;
  GoldEvents events;
  g.e().events.Subscribe<MMGoldChangeEvent>(&events);
  engine::LogCapture log;
  g.wallet().AddGold(250);
  g.wallet().SpendGold(1000);
  // The garden starts with 2000 gold, so the grant announces 2000 + 250 = 2250 and the purchase
  // 2250 - 1000 = 1250.
  EXPECT_EQ(g.player().Gold, 1250);
  EXPECT_EQ(g.wallet().GetGold(), 1250);
  EXPECT_EQ(events.seen, (std::vector<double>{2250, 1250}));
  EXPECT_TRUE(log.Has("add gold = 250"));
  EXPECT_TRUE(log.Has("Play fxSFX_harvest")) << "a grant plays the harvest sound";
  g.e().events.Unsubscribe<MMGoldChangeEvent>(&events);
}

TEST(GoldController, FirstFramePublishesTheLoadedBalanceAndAverage) {
  // The engine is set up by hand here so that both listeners are in place before the first frame
  // runs.
  testing_support::TestEngine t;
  RegisterScenes(*t);
  t->LoadScene(kGardenSceneName);
  GoldEvents events;
  t->events.Subscribe<MMGoldChangeEvent>(&events);
  auto* wallet = Singleton<GoldController>::Instance(*t);
  std::vector<double> averages;
  wallet->OnChangeGoldAvg.Add(&averages, [&](double avg) { averages.push_back(avg); });
  t->Frame(economy_test::kStep);
  EXPECT_EQ(events.seen, std::vector<double>{2000});
  EXPECT_EQ(averages, std::vector<double>{0});
  t->events.Unsubscribe<MMGoldChangeEvent>(&events);
}

TEST(GoldController, GoldPerSecondOfOneCatIsCapacityOverOneCycle) {
  CatDataCollection catalogue;
  for (int level : {1, 10, 30}) {
    const CatGameData& d = catalogue.GetCatData(level);
    // Worked out in float and widened only for the comparison: the check is exact, and a division
    // in double could differ in the last digits.
    const float expected = static_cast<float>(d.GetGoldCapacity()) / (4 * d.GetFishingTime() + d.restTime);
    EXPECT_EQ(GoldController::GetGoldEvg(d), static_cast<double>(expected)) << "level " << level;
  }
}

TEST(GoldController, X2GrantsAddOneHundredFiftySecondsUpToHalfAnHour) {
  GoldX2Data record(3, 150, false, 0, 1800.0f);
  for (int grant = 1; grant <= 14; ++grant) {
    AddTime(record);
    EXPECT_TRUE(record.isX2Active);
    // The twelfth grant reaches 12 * 150 = 1800; the two after it show that the cap holds.
    EXPECT_EQ(record.currentCoolDown, std::min(150.0f * grant, 1800.0f)) << "grant " << grant;
  }
  SetTime(record, 5000);
  EXPECT_EQ(record.currentCoolDown, 1800.0f) << "a restore is capped too";
  SetTime(record, 42);
  EXPECT_EQ(record.currentCoolDown, 42.0f);
  GoldX5Data five(3, 60, false, 0);
  // 70 * 60 = 4200 lies well above the 1800 that stops x2.
  for (int grant = 1; grant <= 70; ++grant) AddTime(five);
  EXPECT_EQ(five.currentCoolDown, 4200.0f) << "x5 has no cap";
  Reset(record);
  Reset(five);
  EXPECT_FALSE(record.isX2Active || five.isX5Active);
  EXPECT_EQ(record.currentCoolDown + five.currentCoolDown, 0.0f);
}

TEST(GoldController, X5GrantEndsX2AndItsTimeIsLost) {
  Garden g;
  for (int i = 0; i < 4; ++i) g.wallet().EnableX2Gold();
  ASSERT_EQ(g.x2().currentCoolDown, 600.0f);
  g.wallet().EnableX5Gold();
  EXPECT_FALSE(g.x2().isX2Active);
  EXPECT_EQ(g.x2().currentCoolDown, 0.0f);
  EXPECT_TRUE(g.x5().isX5Active);
  EXPECT_EQ(g.x5().currentCoolDown, 60.0f);
  g.wallet().EnableX5Gold();
  EXPECT_EQ(g.x5().currentCoolDown, 120.0f) << "two x5 grants run two minutes";
  EXPECT_TRUE(g.wallet().x5Icon->activeSelf());
  EXPECT_FALSE(g.wallet().x2Icon->activeSelf());
}

TEST(GoldController, X2GrantedDuringX5WaitsThenRunsDown) {
  Garden g;
  g.Seat(12, 1);
  const double perSecond = GoldController::GetGoldEvg(g.spots().FindSpotByID(12)->cat->GetData());
  ASSERT_GT(perSecond, 0);
  EXPECT_EQ(g.wallet().CalculateGoldAvg(), perSecond);
  g.wallet().EnableX5Gold();
  g.wallet().EnableX2Gold();
  EXPECT_EQ(g.wallet().CalculateGoldAvg(), perSecond * 5) << "x5 wins, the multipliers never stack";
  // 240 frames of 1/8 s add up to exactly 30 s in binary, so the remaining times can be compared
  // without a tolerance.
  g.Run(30);
  EXPECT_EQ(g.x2().currentCoolDown, 150.0f) << "x2 does not run down while x5 runs";
  EXPECT_EQ(g.x5().currentCoolDown, 30.0f);
  g.Run(30);
  EXPECT_FALSE(g.x5().isX5Active);
  EXPECT_TRUE(g.x2().isX2Active);
  EXPECT_EQ(g.wallet().CalculateGoldAvg(), perSecond * 2);
  g.Run(10);
  EXPECT_EQ(g.x2().currentCoolDown, 140.0f);
  EXPECT_EQ(g.wallet().boostCooldownText->text, "02:20");
  EXPECT_TRUE(g.wallet().trackTimeObject->activeSelf());
  g.Run(140);
  EXPECT_FALSE(g.x2().isX2Active);
  EXPECT_EQ(g.wallet().CalculateGoldAvg(), perSecond);
  g.Frames(1);
  EXPECT_FALSE(g.wallet().trackTimeObject->activeSelf()) << "the countdown hides once nothing runs";
  EXPECT_FALSE(g.wallet().x2Icon->activeSelf());
  EXPECT_FALSE(g.wallet().goldEffect->activeSelf());
}

TEST(GoldController, AverageIsZeroWithoutFishingCatsWhateverRuns) {
  Garden g;
  g.FishingSpot(12);
  EXPECT_EQ(g.wallet().CalculateGoldAvg(), 0);
  g.wallet().EnableX2Gold();
  EXPECT_EQ(g.wallet().CalculateGoldAvg(), 0);
  g.wallet().EnableX5Gold();
  EXPECT_EQ(g.wallet().CalculateGoldAvg(), 0);
}

TEST(GoldController, MultiplierChangesPublishTheAverage) {
  Garden g;
  g.Seat(12, 3);
  std::vector<double> averages;
  int flips = 0;
  g.wallet().OnChangeGoldAvg.Add(&averages, [&](double avg) { averages.push_back(avg); });
  g.wallet().OnX2Gold.Add(&flips, [&] { ++flips; });
  const double base = g.wallet().CalculateGoldAvg();
  g.wallet().EnableX2Gold();
  g.wallet().EnableX5Gold();  // ends x2 first, then starts x5
  g.wallet().DisableX5Gold();
  // x2 on, x2 off, x5 on, x5 off: the x2 event fires for both boosts, and each change publishes
  // the average of that moment.
  EXPECT_EQ(flips, 4);
  EXPECT_EQ(averages, (std::vector<double>{base * 2, base, base * 5, base}));
}

TEST(GoldController, CountdownTextShowsMinutesWithinTheHourAndWholeSeconds) {
  // Hours are dropped: 3700 s is 1 h 1 min 40 s and shows 01:40, 7325 s is 2 h 2 min 5 s and shows
  // 02:05. Fractions are cut, so 59.9 stays at 00:59, and a value below zero shows as zero.
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {
      {59.9f, "00:59"}, {60, "01:00"},  {150, "02:30"},     {1800, "30:00"}, {3599.99f, "59:59"},
      {3700, "01:40"},  {0, "00:00"},   {0.4f, "00:00"},    {-0.3f, "00:00"}, {7325, "02:05"},
  };
  // One string serves all the cases, so each call must replace the earlier text and not append to
  // it.
  std::string out;
  for (const Case& c : cases) {
    GoldController::FormatCoolDown(c.seconds, out);
    EXPECT_EQ(out, c.text) << c.seconds;
  }
  Garden g;
  g.wallet().SetProgressCoolDown(3700);
  EXPECT_EQ(g.wallet().boostCooldownText->text, "01:40");
}
