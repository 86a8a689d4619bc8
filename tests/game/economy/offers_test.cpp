// The offers around the shop and the wallet: gold for the time away (the five-
// minute threshold, the three-day cap, x2 covering part of the absence, the
// stored moment of leaving and a clock set back), the offline popup's three
// options, the x2 and x5 boost offers, the upgrade offer of a purchase and the
// free cat for a video after a merge.
#include <gtest/gtest.h>

#include "game/ui/main_game_ui.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/my_money.h"
#include "game/ads/remote_setting_variables.h"
#include "game/config/cat_data_collection.h"
#include "game/economy/checking_gold_offline.h"
#include "game/economy/free_offer_ui.h"
#include "game/economy/gold_offline_popup.h"
#include "game/economy/new_cat_popup.h"
#include "game/economy/shop_item.h"
#include "game/economy/shop_ui.h"
#include "game/config/template_list.h"
#include "game/economy/x2_gold_popup.h"
#include "game/economy/x5_gold_popup.h"
#include "game/persistence/settings_keys.h"
#include "game/social/facebook_tracking.h"
#include "services/ads/placement_ads.h"
#include "garden_fixture.h"

using namespace purrlox;
using economy_test::Garden;

namespace {
// A video kit whose result the test decides.
struct ScriptedVideo : services::PlacementAds {
  bool ready = true;
  int shows = 0;
  // Holds the callback of the latest Show until the test plays it through Watch, so the time
  // between the press and the result can be examined.
  std::function<void(services::PlacementShowResult)> finish;
  bool IsSupported() const override { return true; }
  bool IsInitialized() const override { return true; }
  void Initialize(const std::string&, services::PlacementTestMode) override {}
  bool IsReady(const std::string&) const override { return ready; }
  void Show(const std::string&, std::function<void(services::PlacementShowResult)> r) override {
    ++shows;
    finish = std::move(r);
  }
};

// Every analytics report while it lives.
struct Reports {
  std::vector<std::string> names;
  FacebookTracking::Sink previous;
  Reports() {
    // SetSink returns the sink it replaces. The destructor must put that one back, because the
    // lambda points to this object and would outlive it otherwise.
    previous = FacebookTracking::SetSink([this](const std::string& n, std::optional<float>) { names.push_back(n); });
  }
  ~Reports() { FacebookTracking::SetSink(previous); }
  int Count(const std::string& n) const { return static_cast<int>(std::count(names.begin(), names.end(), n)); }
};

template <typename E>
struct Counter : engine::EventListener<E> {
  engine::Engine& e;
  int seen = 0;
  // Declare a Counter after its garden: locals are destroyed in reverse order, so it then
  // unsubscribes while the engine still exists.
  explicit Counter(engine::Engine& eng) : e(eng) { e.events.Subscribe<E>(this); }
  ~Counter() { e.events.Unsubscribe<E>(this); }
  void OnMMEvent(const E&) override { ++seen; }
};

struct Offers : Garden {
  ScriptedVideo video;
  // The scripted video is the only provider given, so every video result in these tests comes from
  // Watch.
  Offers() { MySingleton<MyMoney>::Instance(e())->UseProviders({nullptr, &video, nullptr, nullptr, "", "", ""}); }

  template <typename T>
  T& Find() {
    // Inactive objects are searched too, which is how the popups are found before they open. The
    // first match in scene order wins.
    for (auto& o : e().scene.Objects())
      if (auto* t = o->GetComponent<T>()) return *t;
    throw std::runtime_error("missing component");
  }
  CheckingGoldOffline& check() { return Find<CheckingGoldOffline>(); }
  GoldOfflinePopup& offline() { return Find<GoldOfflinePopup>(); }
  X2GoldPopup& x2Popup() { return Find<X2GoldPopup>(); }
  X5GoldPopup& x5Popup() { return Find<X5GoldPopup>(); }
  ShopUI& shop() { return Find<ShopUI>(); }
  FreeOfferUI& upgrade() { return Find<FreeOfferUI>(); }
  engine::GameObject& Object(const std::string& name) {
    for (auto& o : e().scene.Objects())
      if (o->name == name) return *o;
    throw std::runtime_error("missing " + name);
  }
  // The button of that name that is shown now, else the first of that name.
  engine::Button& ButtonOf(const std::string& name) {
    // Names repeat between windows: exitButton belongs both to the offline popup and to the
    // upgrade offer. Taking the visible one first makes a click reach the open window.
    for (auto& o : e().scene.Objects())
      if (o->name == name && o->activeInHierarchy())
        if (auto* b = o->GetComponent<engine::Button>()) return *b;
    return *Object(name).GetComponent<engine::Button>();
  }
  bool Shown(const std::string& name) { return Object(name).activeInHierarchy(); }

  // Stores the moment of leaving `secondsAgo` before the clock's now.
  void LeftAgo(long long secondsAgo) {
    // A negative value stores a moment in the future, which stands for a clock that was set back.
    e().settings.SetString(PrefKey::OfflineTime,
                           engine::WallClock::Format(e().clock.Now() - std::chrono::seconds(secondsAgo)));
  }
  std::string Stored() { return e().settings.GetString(PrefKey::OfflineTime); }
  void Watch(services::PlacementShowResult r = services::PlacementShowResult::Finished) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(video.finish);
    // The callback is moved out and the field cleared before it runs. If it starts another video,
    // the new callback then stays in the field and is not wiped afterwards.
    auto finish = std::move(video.finish);
    video.finish = nullptr;
    finish(r);
    Frames(3);
  }
  // Purchase counts: `times[i]` purchases of level i + 1.
  void Bought(const std::vector<int>& times) {
    for (size_t i = 0; i < times.size(); ++i)
      for (int k = 0; k < times[i]; ++k) player().AddShoppingTimes(static_cast<int>(i) + 1);
  }
};

}  // namespace

TEST(OfflineTime, TheFixedFormAndOlderCultureTextsAreRead) {
  const auto expected = *engine::WallClock::Parse("2026-12-23T19:38:39");
  struct Case {
    const char* text;
    bool readable;
  };
  // A first number above 12 can only be a day, so 23/12 reads day first, while 13/13 fits neither
  // order. The year 2569 is counted in the Buddhist era, 543 years ahead, and gives 2026.
  for (const Case& c : {Case{"2026-12-23T19:38:39", true}, Case{"12/23/2026 7:38:39 PM", true},
                        Case{"12/23/2026 19:38:39", true}, Case{"23/12/2026 19:38:39", true},
                        Case{"23.12.2026 19:38:39", true}, Case{"2026/12/23 19:38:39", true},
                        Case{"2026-12-23 \xEC\x98\xA4\xED\x9B\x84 7:38:39", true}, Case{"23/12/2569 19:38:39", true},
                        Case{"", false}, Case{"yesterday", false}, Case{"13/13/2026 19:38:39", false},
                        Case{"12/23/2026 25:38:39", false},
                        // years the clock cannot hold are refused, not wrapped
                        Case{"12/23/9999 19:38:39", false}, Case{"12/23/1850 19:38:39", false}}) {
    SCOPED_TRACE(c.text);
    auto t = ParseOfflineTime(c.text);
    ASSERT_EQ(t.has_value(), c.readable);
    if (c.readable) {
      EXPECT_EQ(*t, expected);
    }
  }
  EXPECT_EQ(ParseOfflineTime("1/2/2026 12:05:00 AM"), engine::WallClock::Parse("2026-01-02T00:05:00"))
      << "a day-and-month pair that fits both ways reads month first; 12 AM is midnight";
}

TEST(OfflineEarnings, AbsencesArePaidAtThirtyPercentWithX2SecondsTwiceUpToThreeDays) {
  struct Case {
    const char* name;
    long long away;
    int savedX2;
    bool opens;
    int x2LeftAfter;  // the x2 record and timeX2 after the check
    std::function<double(double)> earned;  // of the average before the check
  };
  // The float 0.3 widened to double. The earnings are compared exactly, so a plain 0.3 would miss
  // by the last digits.
  const double f = 0.30000001192092896;
  // The limit is strict: 300 s pay nothing, 301 s pay. Four days are cut to 259200 s. A saved x2
  // covers the start of the absence: 1000 s against 600 s away leave 400, while 200 s against 600
  // s are used up and leave 400 s at the plain rate.
  for (const Case& c : {
           Case{"five minutes pay nothing", 300, 0, false, 0, nullptr},
           Case{"one second more pays", 301, 0, true, 0, [f](double a) { return a * 301 * f + a * f * 2 * 0; }},
           Case{"four days pay three", 4 * 86400, 0, true, 0,
                [f](double a) { return a * 259200 * f + a * f * 2 * 0; }},
           Case{"x2 outlasts the absence", 600, 1000, true, 400,
                [f](double a) { return (2 * a) * 0 * f + (2 * a) * f * 2 * 600; }},
           Case{"x2 ran out while away", 600, 200, true, 0,
                [f](double a) { return a * 400 * f + a * f * 2 * 200; }},
       }) {
    SCOPED_TRACE(c.name);
    Offers g;
    g.Seat(12, 6);
    g.Frames(2);
    auto* catalogue = g.store().GetSingleData<CatDataCollection>(DataKey::CAT_DATA_COLLECTION);
    const double avg = GoldController::GetGoldEvg(catalogue->GetCatData(6));
    // The average has to be known exactly before the check, because the expected earnings are
    // built from it.
    ASSERT_EQ(g.wallet().CalculateGoldAvg(), avg);
    g.player().timeX2 = c.savedX2;
    g.LeftAgo(c.away);
    // The flag is true here and in the short restart test, where the saved timeX2 has to come back
    // as a running x2 record.
    EXPECT_EQ(g.check().Check(g.e().clock.Now(), true), c.opens);
    EXPECT_EQ(g.Shown("offLineGoldPopup"), c.opens);
    EXPECT_EQ(g.player().timeX2, c.x2LeftAfter);
    EXPECT_EQ(g.x2().currentCoolDown, static_cast<float>(c.x2LeftAfter));
    EXPECT_EQ(g.x2().isX2Active, c.x2LeftAfter > 0);
    // The case that does not open has an empty function for its earnings, and calling that would
    // throw.
    if (!c.opens) continue;
    const double earned = c.earned(avg);
    EXPECT_EQ(g.offline().currentValue, earned);
    ASSERT_TRUE(g.check().lastOffline);
    EXPECT_EQ(g.check().lastOffline->capped, c.away > 259200);
    EXPECT_EQ(g.check().parts.earnTextX3->text.front(), '+');
  }
  // The example of a plain 10 gold per second for four days.
  EXPECT_NEAR(OfflineEarning(10, 259200, 0), 777600, 0.1);
}

TEST(OfflineEarnings, AShortRestartKeepsTheSavedBoost) {
  Offers g;
  g.player().timeX2 = 500;
  g.LeftAgo(120);
  EXPECT_FALSE(g.check().Check(g.e().clock.Now(), true));
  // 120 s are too short for a reward, yet they still use up the boost: 500 - 120 = 380.
  EXPECT_EQ(g.x2().currentCoolDown, 380);
  EXPECT_TRUE(g.x2().isX2Active);
}

TEST(OfflineEarnings, AClockSetBackReanchorsAndOlderTextsAreRewritten) {
  Offers g;
  g.Seat(12, 5);
  g.Frames(2);
  g.LeftAgo(-3600);  // the stored moment lies an hour ahead
  EXPECT_FALSE(g.check().Check(g.e().clock.Now(), false));
  EXPECT_EQ(g.Stored(), engine::WallClock::Format(g.e().clock.Now())) << "measured from now on";
  // Jump moves the clock without running frames, so it stands for time the game did not run. 400 s
  // lie above the threshold of 300.
  g.e().clock.Jump(400);
  EXPECT_TRUE(g.check().Check(g.e().clock.Now(), false));
  EXPECT_EQ(g.check().lastOffline->secondsAway, 400) << "the honest absence after the change counts";

  Offers h;
  h.e().settings.SetString(PrefKey::OfflineTime, "3/10/2026 11:40:00 AM");
  EXPECT_TRUE(h.check().Check(h.e().clock.Now(), false));
  // 3/10 reads as 10 March. From 11:40 to the clock's 12:00 are 20 minutes, or 1200 s.
  EXPECT_EQ(h.check().lastOffline->secondsAway, 1200);
  EXPECT_EQ(h.Stored(), "2026-03-10T11:40:00") << "the same moment, in the fixed form";
  h.e().settings.SetString(PrefKey::OfflineTime, "not a date");
  EXPECT_FALSE(h.check().Check(h.e().clock.Now(), false));
  EXPECT_EQ(h.Stored(), engine::WallClock::Format(h.e().clock.Now())) << "an unreadable moment is replaced";
}

TEST(OfflineEarnings, TheMomentOfLeavingMovesOnlyAfterAReward) {
  Offers g;
  // Both tests that go through SetFocus set this tutorial key first; those that call Check
  // directly do without it.
  g.e().settings.SetInt(PrefKey::Tutorial(2), 1);
  g.Seat(12, 5);
  const std::string first = engine::WallClock::Format(g.e().clock.Now());
  g.e().SetFocus(false);
  EXPECT_EQ(g.Stored(), first) << "the first leave stores the moment";
  g.e().clock.Jump(900);
  g.e().SetFocus(true);
  g.Run(2);
  ASSERT_TRUE(g.Shown("offLineGoldPopup"));
  const long long firstAway = g.check().lastOffline->secondsAway;
  // Only a lower bound, since the frames run after the return may add to the 900 s.
  EXPECT_GE(firstAway, 900);

  // Left again without taking it: the next absence is measured from the older moment.
  g.e().SetFocus(false);
  // The reward is still waiting, so leaving must not overwrite the older moment; otherwise the
  // first 900 s would be lost.
  EXPECT_EQ(g.Stored(), first);
  g.e().clock.Jump(100);
  g.e().SetFocus(true);
  g.Run(2);
  EXPECT_GE(g.check().lastOffline->secondsAway, firstAway + 100);

  const double gold = g.player().Gold;
  g.offline().AddGoldClose();
  g.Run(0.5);
  // The balance is read just before the collect, and the paid amount must be the one the popup
  // offers at that time.
  EXPECT_EQ(g.player().Gold, gold + g.offline().currentValue);
  EXPECT_FALSE(g.Shown("offLineGoldPopup"));
  g.e().SetFocus(false);
  EXPECT_EQ(g.Stored(), engine::WallClock::Format(g.e().clock.Now())) << "a reward taken moves the moment";
  // Leaving uses up the mark of a taken reward, so the next moment again moves only after a new
  // one is collected.
  EXPECT_FALSE(g.check().isRecieveGold);
}

TEST(OfflineEarnings, TimeTheGameRanInTheBackgroundIsNoAbsence) {
  Offers g;
  g.e().settings.SetInt(PrefKey::Tutorial(2), 1);
  g.Seat(12, 5);
  g.e().SetFocus(false);
  g.Run(400);  // a window behind another keeps running, and its cats keep fishing
  // The wall clock has now moved 600 s since the focus was lost, but 400 of them were played. The
  // remaining 200 lie under the threshold.
  g.e().clock.Jump(200);
  g.e().SetFocus(true);
  g.Run(2);
  EXPECT_FALSE(g.Shown("offLineGoldPopup")) << "only 200 s of the 600 s were spent away";
  g.e().SetFocus(false);
  g.e().clock.Jump(400);
  g.e().SetFocus(true);
  g.Run(2);
  ASSERT_TRUE(g.Shown("offLineGoldPopup"));
  // No reward was taken in between, so the absences of 200 s and 400 s add up. The 603 and its
  // tolerance leave room for the few seconds of frames run in the foreground.
  EXPECT_NEAR(static_cast<double>(g.check().lastOffline->secondsAway), 603, 2);
}

TEST(OfflinePopup, PlainDoubledForAVideoOrTripledForFiveGems) {
  struct Case {
    const char* name;
    std::string button;
    int gems;
    services::PlacementShowResult video;
    double paidTimes;
    int gemsAfter;
    bool closes;
  };
  using R = services::PlacementShowResult;
  // The triple costs five gems, so 7 leave 2, and with 4 the press does nothing and the popup
  // stays. A skipped video pays nothing and keeps the popup open too, so the player can still
  // choose.
  for (const Case& c : {Case{"plain", "exitButton", 0, R::Finished, 1, 0, true},
                        Case{"video watched", "x2Btn", 0, R::Finished, 2, 0, true},
                        Case{"video skipped", "x2Btn", 0, R::Skipped, 0, 0, false},
                        Case{"five gems", "x3Btn", 7, R::Finished, 3, 2, true},
                        Case{"four gems", "x3Btn", 4, R::Finished, 0, 4, false}}) {
    SCOPED_TRACE(c.name);
    Offers g;
    Reports reports;
    g.Seat(12, 8);
    g.Frames(2);
    g.player().Gem = c.gems;
    g.LeftAgo(3600);
    ASSERT_TRUE(g.check().Check(g.e().clock.Now(), false));
    g.Frames(1);
    EXPECT_FALSE(g.Shown("exitButton")) << "the plain collect shows after two seconds";
    // Together with the frame before it this passes the two seconds after which the plain button
    // appears.
    g.Run(2.1);
    ASSERT_TRUE(g.Shown("exitButton"));
    // Read before the click, because the popup counts its shown figure up to the multiplied amount
    // afterwards.
    const double offered = g.offline().currentValue;
    const double gold = g.player().Gold;
    ASSERT_TRUE(g.ButtonOf(c.button).Click());
    // Only the doubled option waits for a video result; the other two are settled by the click
    // alone.
    if (c.button == "x2Btn") g.Watch(c.video);
    g.Run(1.5);
    EXPECT_DOUBLE_EQ(g.player().Gold, gold + c.paidTimes * offered);
    EXPECT_EQ(g.player().Gem, c.gemsAfter);
    EXPECT_EQ(g.Shown("offLineGoldPopup"), !c.closes);
    if (c.paidTimes > 1) {
      auto* list = g.store().GetSingleData<TemplateList>(DataKey::TEMPLATE);
      EXPECT_EQ(g.offline().parts.valueText->text, list->ParseToStringNoDecimal(c.paidTimes * offered)) << "counted up";
    }
    // Pressing x2Btn is enough to set the mark, also when the video is skipped and no gold is
    // paid.
    EXPECT_EQ(g.check().isRecieveGold, c.paidTimes > 0 || c.button == "x2Btn");
  }
}

TEST(X2Offer, TheGemButtonTakesAGrantOnlyWhileItFitsUnderTheCap) {
  struct Case {
    float left;
    int gems;
    bool interactable;
    float leftAfterPress;
    int gemsAfter;
  };
  // A grant adds 150 s for three gems and must fit whole under 1800: 1700 + 150 = 1850 switches
  // the button off, 1650 + 150 = 1800 just fits. Too few gems do not switch it off; with 2 gems
  // the press simply buys nothing.
  for (const Case& c : {Case{1700, 10, false, 1700, 10}, Case{1650, 10, true, 1800, 7}, Case{0, 2, true, 0, 2},
                        Case{0, 3, true, 150, 0}}) {
    SCOPED_TRACE(std::to_string(c.left) + " s, " + std::to_string(c.gems) + " gems");
    Offers g;
    Counter<Usex2Event> boosts(g.e());
    g.player().Gem = c.gems;
    if (c.left > 0) g.wallet().EnableX2Gold(static_cast<int>(c.left));
    g.e().events.Raise(OpenX2OfferEvent{});
    g.Frames(1);
    g.x2().currentCoolDown = c.left;  // the countdown ran one frame
    // The frame took 1/8 s off the countdown, so the button state is worked out again from the
    // restored value. Without that, 1650 would end at 1799.875 and not at 1800.
    g.x2Popup().SetProgress();
    engine::Button& gem = g.ButtonOf("gemButton");
    EXPECT_EQ(gem.IsInteractable(), c.interactable);
    gem.Click();
    EXPECT_EQ(g.x2().currentCoolDown, c.leftAfterPress);
    EXPECT_EQ(g.player().Gem, c.gemsAfter);
    // The event marks a purchase, not a press, so a refused press raises none.
    EXPECT_EQ(boosts.seen, c.gemsAfter < c.gems ? 1 : 0);
    EXPECT_TRUE(g.Shown("x2NotE")) << "a gem purchase leaves the offer open";
  }
}

TEST(X2Offer, TwoGemPurchasesInOneOpeningAndAVideoThatCloses) {
  Offers g;
  Reports reports;
  Counter<Usex2Event> boosts(g.e());
  Counter<WatchAdsEvent> videos(g.e());
  g.player().Gem = 10;
  g.e().events.Raise(OpenX2OfferEvent{});
  g.Frames(1);
  g.ButtonOf("gemButton").Click();
  g.ButtonOf("gemButton").Click();
  // No frame runs between the two clicks, so the sum is exactly 2 * 150. Each click costs three
  // gems: 10 - 6 = 4.
  EXPECT_EQ(g.x2().currentCoolDown, 300);
  EXPECT_EQ(g.player().Gem, 4);
  EXPECT_EQ(boosts.seen, 2);
  EXPECT_EQ(reports.Count("DIAMOND_FOR_X2"), 2);
  g.Frames(2);
  // Two frames take 300 s down to 299.75, and the text cuts the fraction.
  EXPECT_EQ(g.x2Popup().parts.timeText->text, "04:59") << "the countdown moves while open";

  g.ButtonOf("x2Button").Click();
  g.Watch();
  // About 299.75 + 150, less the three frames that Watch runs.
  EXPECT_NEAR(g.x2().currentCoolDown, 450, 1);
  // Two gem purchases and one video make three boosts, but only the video counts as a watched ad.
  EXPECT_EQ(boosts.seen, 3);
  EXPECT_EQ(videos.seen, 1);
  g.Run(0.5);
  EXPECT_FALSE(g.Shown("x2NotE")) << "a video purchase closes the offer";
  EXPECT_TRUE(g.Shown("x2SuccessPopup"));
  EXPECT_EQ(reports.Count("AD2_DONE"), 1);
  // Closing through a purchase is no exit, and this opening did not come from a purchase short of
  // gold.
  EXPECT_EQ(reports.Count("NOT_E_COIN_POPUP_Exit"), 0);
}

TEST(X2Offer, AQuickBuyShortOfGoldOpensItWithItsOwnReports) {
  Offers g;
  Reports reports;
  g.player().Gold = 0;
  g.e().settings.SetInt(PrefKey::FirstBuy, 2);  // past the tutorial's free eggs
  g.shop().QuickBuy();
  g.Frames(1);
  ASSERT_TRUE(g.Shown("x2NotE"));
  EXPECT_EQ(reports.Count("NOT_E_COIN_POPUP_Showed"), 1);
  g.ButtonOf("x2Button").Click();
  // The report goes out on the press, before any result; this test never finishes the video.
  EXPECT_EQ(reports.Count("NOT_E_COIN_POPUP_Ad"), 1);
  g.ButtonOf("closeX2Btn").Click();
  EXPECT_EQ(reports.Count("NOT_E_COIN_POPUP_Exit"), 1);
  // Both ways to open the window share one popup, so the report of the other way must not appear
  // here.
  EXPECT_EQ(reports.Count("GOLD2_TAP"), 0);
}

TEST(X5Offer, AWatchedVideoEndsX2AndRunsX5ForAMinute) {
  Offers g;
  Counter<WatchAdsEvent> videos(g.e());
  g.wallet().EnableX2Gold(600);
  g.e().events.Raise(OpenX5OfferEvent{});
  g.Frames(1);
  ASSERT_TRUE(g.Shown("x5Popup"));
  g.ButtonOf("x5Button").Click();
  g.Watch(services::PlacementShowResult::Skipped);
  EXPECT_TRUE(g.x2().isX2Active) << "a skipped video changes nothing";
  // The skipped video has left the offer open, so the same button can be pressed again.
  g.ButtonOf("x5Button").Click();
  g.Watch();
  EXPECT_FALSE(g.x2().isX2Active);
  EXPECT_EQ(g.x2().currentCoolDown, 0);
  EXPECT_TRUE(g.x5().isX5Active);
  // Watch runs three frames after the result, which takes 60 s down to 59.625.
  EXPECT_NEAR(g.x5().currentCoolDown, 60, 0.5);
  // The skipped video is not counted.
  EXPECT_EQ(videos.seen, 1);
  EXPECT_FALSE(g.Shown("x5Popup"));
  EXPECT_TRUE(g.Shown("x5SuccessPopup"));
}

TEST(UpgradeOffer, OpensAfterThirtyCreatedCatsForLevelsUpToTheBoughtThroughCount) {
  struct Case {
    const char* name;
    int highest;
    int genCatTime;
    int level;
    bool opens;
  };
  // Levels 1 to 6 bought eight times each: m = 5.
  for (const Case& c : {Case{"level 5 after 31 cats", 8, 31, 5, true}, Case{"level 6 is above m", 8, 31, 6, false},
                        Case{"30 cats are not enough", 8, 30, 5, false},
                        Case{"highest level 5 is too low", 5, 31, 5, false}}) {
    SCOPED_TRACE(c.name);
    Offers g;
    g.Bought({8, 8, 8, 8, 8, 8});
    g.e().settings.SetInt(PrefKey::HighestLevelCat, c.highest);
    g.shop().genCatTime = c.genCatTime;
    ShopItem& item = *g.shop().ItemOfLevel(c.level);
    // m comes from the purchase counts alone, so it is 5 in every case, and the other conditions
    // decide whether the offer opens.
    EXPECT_EQ(item.GetCatFreeOffer(), 5);
    // Counted before the call, because an offer that opens takes one of these spots at once.
    const size_t free = g.spots().FindEmptySpots().size();
    EXPECT_EQ(item.FreeUpgradeCat(), c.opens);
    EXPECT_EQ(g.Shown("freeOfferUI"), c.opens);
    EXPECT_EQ(g.spots().FindEmptySpots().size(), free - (c.opens ? 1 : 0)) << "the window places the cat";
    // Opening starts the count of created cats again; a refused offer leaves it as it was.
    EXPECT_EQ(g.shop().genCatTime, c.opens ? 0 : c.genCatTime);
  }
}

TEST(UpgradeOffer, ClosingKeepsTheBoughtLevelAndGemsRaiseItByTwo) {
  struct Case {
    const char* name;
    std::string button;
    int gems;
    int levelAfter;
    int gemsAfter;
    int taken;
  };
  // The upgrade raises level 4 to 6 for three gems or a video. 5 gems leave 2; with 2 gems nothing
  // changes and the window stays open.
  for (const Case& c : {Case{"closed", "exitButton", 5, 4, 5, 0}, Case{"three gems", "upgradeGemButton", 5, 6, 2, 1},
                        Case{"two gems", "upgradeGemButton", 2, 4, 2, 0},
                        Case{"video", "upgradeAdButton", 0, 6, 0, 1}}) {
    SCOPED_TRACE(c.name);
    Offers g;
    Counter<WatchAdsEvent> videos(g.e());
    g.player().Gem = c.gems;
    FreeOfferUI& offer = g.upgrade();
    // Setup chooses the spot and the cat, so it has to succeed before the window is shown.
    ASSERT_TRUE(offer.Setup(4, 6));
    offer.gameObject().SetActive(true);
    g.Frames(2);
    EXPECT_EQ(g.e().settings.GetInt(PrefKey::OfferUpgradeShow), 1);
    EXPECT_EQ(offer.parts.currentName->text, g.store().GetSingleData<CatDataCollection>(DataKey::CAT_DATA_COLLECTION)
                                               ->GetCatData(4).catName + " (Level 4)");
    // Kept as a reference to follow the same cat after the window closes: the upgrade raises this
    // cat and does not replace it with another.
    Cat& cat = *offer.newCat;
    EXPECT_TRUE(cat.isEgg);
    EXPECT_EQ(g.spots().FindSpotByCat(&cat), offer.spot);
    g.Run(2.1);  // the close button shows after two seconds
    ASSERT_TRUE(g.ButtonOf(c.button).Click());
    if (c.button == "upgradeAdButton") g.Watch();
    g.Run(0.5);
    EXPECT_EQ(cat.level, c.levelAfter);
    EXPECT_EQ(cat.isFree, c.taken == 1);
    EXPECT_EQ(g.player().Gem, c.gemsAfter);
    EXPECT_EQ(g.e().settings.GetInt(PrefKey::OfferUpgradeSuccess), c.taken);
    // Only a gem press without enough gems keeps the window open; closing, paying and a watched
    // video all end it.
    EXPECT_EQ(g.Shown("freeOfferUI"), c.button == "upgradeGemButton" && c.taken == 0);
    EXPECT_EQ(g.Shown("newCatPopup"), c.taken == 1);
    EXPECT_EQ(videos.seen, c.button == "upgradeAdButton" ? 1 : 0);
  }
  // Each pass seats a cat on the first empty spot, so the list gets shorter until no spot is left
  // for an offer.
  Offers full;
  while (!full.spots().FindEmptySpots().empty()) full.SeatOn(*full.spots().FindEmptySpots().front(), 1);
  EXPECT_FALSE(full.upgrade().Setup(4, 6)) << "no free spot";
  EXPECT_FALSE(full.upgrade().Setup(29, 31)) << "no cat of level 31";
}

TEST(VideoOffer, LandsOnTheFirstLevelNotYetSoldForGoldAndGivesAnOpenedCat) {
  Offers g;
  // A new garden hides the shop button for the first story; a player this far sees it.
  g.Object("shopBtn").SetActive(true);
  Counter<WatchAdsEvent> videos(g.e());
  // Levels 1 to 3 have 9, 8 and 3 purchases and level 4 has none, so the offer lands on level 4.
  g.Bought({9, 8, 3});
  ShopItem* offered = nullptr;
  // The offer is a matter of chance. At one in nine, 300 misses in a row have a probability below
  // 1 in 10^15, so the loop ends by finding it in practice.
  for (int merge = 0; merge < 300 && !offered; ++merge) {
    // No cat is passed: the offer depends on a merge having happened, not on which cat came out of
    // it.
    g.e().events.Raise(MMFinishMergeCatEvent(nullptr));
    for (ShopItem* item : g.shop().itemsList)
      if (item->hasAd) offered = item;
  }
  ASSERT_TRUE(offered) << "about one merge in nine makes the offer";
  EXPECT_EQ(offered->level, 4);
  EXPECT_EQ(offered->ShownButton(), ShopButton::Ad);
  // The badge sits on the shop button, which the main screen shows from player level 2.
  g.player().level = 2;
  g.Find<MainGameUI>().UpdateFeatureButtons();
  EXPECT_TRUE(g.Shown("freeText"));

  // Taken before the video, since the gift must land on the spot that is the first empty one now.
  Spot* first = g.spots().FindEmptySpots().front();
  g.shop().OpenShopView();
  offered->parts.adsButton->Click();
  // The press itself uses up the offer and its badge, before the video has a result.
  EXPECT_FALSE(offered->hasAd);
  EXPECT_FALSE(g.Shown("freeText"));
  g.Watch();
  ASSERT_NE(first->cat, nullptr);
  EXPECT_EQ(first->cat->level, 4);
  // Unlike the upgrade offer, which places an egg, this gift arrives already opened.
  EXPECT_FALSE(first->cat->isEgg);
  EXPECT_TRUE(first->cat->isFree);
  EXPECT_EQ(videos.seen, 1);
  EXPECT_TRUE(g.Shown("newCatPopup"));
  EXPECT_FALSE(g.Shown("ShopView"));
  EXPECT_EQ(g.Object("newCatPopup").GetComponentInChildren<NewCatPopup>()->level, 4);
}

TEST(SpeedX2Button, GlowsWhileAVideoIsReadyAndRestsAfterAPress) {
  Offers g;
  // Set before the first frames, so the first check finds no video and the glow stays off.
  g.video.ready = false;
  // The speed x2 button shows from player level 3.
  g.player().level = 3;
  g.Find<MainGameUI>().UpdateFeatureButtons();
  g.Frames(2);
  EXPECT_FALSE(g.Shown("x2Glow"));
  g.video.ready = true;
  // With the two frames before it this makes 9.25 s, still short of the next check although a
  // video is ready by now; the 1.5 s that follow carry it past 10 s.
  g.Run(9);
  EXPECT_FALSE(g.Shown("x2Glow")) << "checked every 10 s";
  g.Run(1.5);
  EXPECT_TRUE(g.Shown("x2Glow"));
  g.ButtonOf("speedX2Btn").Click();
  EXPECT_FALSE(g.Shown("x2Glow"));
  EXPECT_TRUE(g.Shown("x2NotE")) << "the press opens the x2 offer";
  // A press rests the glow for longer than the usual 10 s: it is still off after 19 s and back at
  // 20.5 s, with a video ready all the while.
  g.Run(19);
  EXPECT_FALSE(g.Shown("x2Glow"));
  g.Run(1.5);
  EXPECT_TRUE(g.Shown("x2Glow"));
}
