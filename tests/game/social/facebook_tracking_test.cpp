// The analytics sender: what reaches each of the three services, the single
// instance, the social client's start-up, and the event names.
#include "game/social/facebook_tracking.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "services/analytics/app_analytics.h"
#include "services/analytics/game_analytics.h"
#include "services/analytics/social_events.h"
#include "../../engine/test_engine.h"

using namespace purrlox;

namespace {

using Calls = std::vector<std::string>;

// All three fakes write to one shared list, so comparing it checks the order across services as
// well as the calls. This one also keeps the two callbacks, letting a test decide when the client
// answers.
struct FakeSocial : services::SocialEvents {
  Calls& calls;
  bool initialised = false;
  std::function<void(bool)> onInit, onShown;
  explicit FakeSocial(Calls& c) : calls(c) {}
  void Init(std::function<void(bool)> i, std::function<void(bool)> s) override {
    calls.push_back("social init");
    onInit = std::move(i);
    onShown = std::move(s);
  }
  bool IsInitialized() const override { return initialised; }
  void ActivateApp() override { calls.push_back("social activate"); }
  void LogAppEvent(const std::string& name, std::optional<double> v) override {
    // std::to_string prints six decimals, so 0.5 is recorded as 0.500000; an event without a value
    // leaves only its name.
    calls.push_back("social " + name + (v ? " " + std::to_string(*v) : ""));
  }
};
struct FakeApp : services::AppAnalytics {
  Calls& calls;
  explicit FakeApp(Calls& c) : calls(c) {}
  void LogEvent(const std::string& name) override { calls.push_back("app " + name); }
  void LogEvent(const std::string& name, const std::string& p, double v) override {
    calls.push_back("app " + name + " " + p + "=" + std::to_string(v));
  }
};
struct FakeGame : services::GameAnalytics {
  Calls& calls;
  explicit FakeGame(Calls& c) : calls(c) {}
  void AddDesignEvent(const std::string& name, double v) override {
    calls.push_back("game " + name + " " + std::to_string(v));
  }
  // Action and type are left out of the record. The brackets make an empty last argument visible,
  // as in "unity[]".
  void AddAdEvent(services::AdAction, services::AdType, const std::string& network, const std::string& p) override {
    calls.push_back("game ad " + network + "[" + p + "]");
  }
};

struct Tracking {
  testing_support::TestEngine t;
  // Declared before the fakes because they bind a reference to it and members are built in this
  // order.
  Calls calls;
  FakeSocial social{calls};
  FakeApp app{calls};
  FakeGame game{calls};
  FacebookTracking* Add(const char* name = "FacebookTracking") {
    // The batch holds the component back until its three services are set; the social client's
    // Init is already recorded when Add returns.
    t->scene.BeginBatch();
    auto* f = t->scene.CreateObject(name)->AddComponent<FacebookTracking>();
    f->social = &social;
    f->appAnalytics = &app;
    f->gameAnalytics = &game;
    t->scene.EndBatch();
    return f;
  }
};

TEST(FacebookTracking, AnEventReachesAllThreeServicesEvenBeforeTheSocialClientIsReady) {
  Tracking k;
  k.Add();
  EXPECT_EQ(k.calls, Calls{"social init"});
  k.calls.clear();
  engine::LogCapture log;
  FacebookTracking::SendEvent(*k.t, std::string(FacebookTracking::UNLOCK_C) + "7");
  EXPECT_TRUE(log.Has("GAME EVENT : UNLOCK_C7"));
  // The client still reports itself as not initialised, so sending asks for Init a second time and
  // then delivers anyway. Game analytics receives 1 for an event without a value.
  EXPECT_EQ(k.calls, (Calls{"social init", "app UNLOCK_C7", "social UNLOCK_C7", "game UNLOCK_C7 1.000000"}));

  k.calls.clear();
  // The callback alone leads to activation. It does not touch the fake's flag, which is why the
  // next step sets that by hand.
  k.social.onInit(true);
  EXPECT_EQ(k.calls, Calls{"social activate"});
  k.social.initialised = true;
  k.calls.clear();
  FacebookTracking::SendEvent(*k.t, FacebookTracking::PERCENT_FREE_UPGRADE, 0.5f);
  // With the flag set, no further Init comes before the event.
  EXPECT_EQ(k.calls, (Calls{"social PERCENT_FREE_UPGRADE 0.500000", "app PERCENT_FREE_UPGRADE value=0.500000"}))
      << "the valued form sends no game-analytics event";
  k.calls.clear();
  FacebookTracking::SendAdEvent(*k.t, "unity");
  EXPECT_EQ(k.calls, Calls{"game ad unity[]"});
}

TEST(FacebookTracking, ASecondInstanceRemovesItselfAndShowingTheGameRestoresTheTimeScale) {
  Tracking k;
  auto* first = k.Add();
  k.Add("Another");
  // The second instance is looked for only after a frame has run, which gives its removal time to
  // take effect.
  k.t->Frame(1.0f / 60);
  EXPECT_EQ(FacebookTracking::instance(*k.t), first);
  EXPECT_EQ(k.t->scene.Find("Another"), nullptr);
  // Starting from 0 tells the two answers apart: being hidden leaves the scale alone, being shown
  // puts it back to 1.
  k.t->time.timeScale = 0;
  k.social.onShown(false);
  EXPECT_EQ(k.t->time.timeScale, 0);
  k.social.onShown(true);
  EXPECT_EQ(k.t->time.timeScale, 1);
  // The capture has to exist before the callback runs, or the failure message would be missed.
  engine::LogCapture log;
  k.social.onInit(false);
  EXPECT_TRUE(log.Has("Failed to Initialize the social events client"));
}

TEST(FacebookTracking, EventNames) {
  // The constants have an underscore after TU that the sent text lacks. The macro compares
  // characters, not pointers.
  EXPECT_STREQ(FacebookTracking::TU_1_1_DONE, "TU1_1_DONE");
  EXPECT_STREQ(FacebookTracking::TU_1_10_DONE, "TU1_10_DONE");
  EXPECT_STREQ(FacebookTracking::TU_2_6_DONE, "TU2_6_DONE");
  EXPECT_STREQ(FacebookTracking::TU_2_DONE, "TU2_DONE");
  EXPECT_STREQ(FacebookTracking::RATE_RATE_TAP_YES, "RATE_RATE_TAP_YES");
}

}  // namespace
