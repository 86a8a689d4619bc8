// The rewarded-video search over the four providers, their notifications and the
// pending callbacks, with scripted providers; and one run over a simulated kit
// whose results come from its own thread.
#include "game/ads/my_money.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "game/ads/remote_setting_variables.h"
#include "services/ads/availability_ads.h"
#include "services/ads/location_ads.h"
#include "services/ads/rewarded_ad_object.h"
#include "services/ads/simulated_rewarded_ad_object.h"
#include "../../engine/test_engine.h"

using namespace purrlox;

namespace {

// LoadAd only counts requests and never makes a video ready; the test sets loaded itself. Show
// clears it, so one loaded video serves one show.
struct FakeA : services::RewardedAdObject {
  Listener listener;
  bool loaded = false;
  int loads = 0, shows = 0;
  void Initialize(std::function<void(const std::string&)>) override {}
  void SetListener(Listener l) override { listener = std::move(l); }
  void LoadAd(const std::string&) override { ++loads; }
  bool IsLoaded() const override { return loaded; }
  void Show() override {
    ++shows;
    loaded = false;
  }
};

// Ready only for the id "rewardedVideo", so a search asking for another placement finds nothing.
// Show keeps the result callback for the test to call and leaves ready set, which lets one test
// show several times.
struct FakeB : services::PlacementAds {
  bool ready = false, initialised = false;
  int shows = 0;
  std::function<void(services::PlacementShowResult)> onResult;
  bool IsSupported() const override { return true; }
  bool IsInitialized() const override { return initialised; }
  void Initialize(const std::string&, services::PlacementTestMode) override { initialised = true; }
  bool IsReady(const std::string& id) const override { return ready && id == "rewardedVideo"; }
  void Show(const std::string&, std::function<void(services::PlacementShowResult)> r) override {
    ++shows;
    onResult = std::move(r);
  }
};

// The listener is kept so that a test can play the provider's events by hand. Showing does not
// clear available.
struct FakeC : services::AvailabilityAds {
  Listener listener;
  bool available = false;
  int shows = 0;
  void SetListener(Listener l) override { listener = std::move(l); }
  void Init(const std::string&) override {}
  void SetNetworkStateTracking(services::NetworkStateTracking) override {}
  bool IsRewardedVideoAvailable() const override { return available; }
  void ShowRewardedVideo() override { ++shows; }
};

// Home screen and main menu have separate flags, because availability and showing do not ask about
// the same locations. Requests and shows are recorded by location.
struct FakeD : services::LocationAds {
  std::function<void(const std::string&)> onCompleted;
  bool home = false, mainMenu = false;
  std::vector<std::string> cached, shown;
  void SetCompletedListener(std::function<void(const std::string&)> f) override { onCompleted = std::move(f); }
  void CacheRewardedVideo(const std::string& location) override { cached.push_back(location); }
  bool HasRewardedVideo(const std::string& location) const override {
    // Any location other than these two has no video, whatever the flags say.
    return location == services::kLocationHomeScreen ? home : location == services::kLocationMainMenu && mainMenu;
  }
  void ShowRewardedVideo(const std::string& location) override { shown.push_back(location); }
};

// Search positions of the providers, lowest first; the constructor of Mediation copies them into
// the static RemoteSettingVariables.
struct Orders {
  int a, b, c, d;
};

// A started MyMoney over the four scripted providers, with the given orders.
struct Mediation {
  testing_support::TestEngine t;
  FakeA a;
  FakeB b;
  FakeC c;
  FakeD d;
  MyMoney* money = nullptr;
  std::vector<std::pair<int, bool>> results;  // (feature, success)

  // The providers are handed over before the first frame, so MyMoney has them when it starts. The
  // orders are static and shared: building a second Mediation changes them for the first one too,
  // so a test finishes with one before it makes the next.
  explicit Mediation(Orders o = {3, 2, 4, 4}) {
    money = t->scene.CreateObject("MyMoney")->AddComponent<MyMoney>();
    money->UseProviders({&a, &b, &c, &d, "unit", "1234567", "a1b2c3d4"});
    t->Frame(1.0f / 60);
    RemoteSettingVariables::admob_order = o.a;
    RemoteSettingVariables::unity_order = o.b;
    RemoteSettingVariables::ironsrc_order = o.c;
    RemoteSettingVariables::cb_order = o.d;
  }
  // The orders outlive this object, so they are reset here to keep them from leaking into the next
  // test.
  ~Mediation() { RemoteSettingVariables::ResetClassValues(); }
  // The callback holds a pointer to this Mediation and records each call with its id, which shows
  // both who was called and in what order.
  MyMoney::RewardCallback Feature(int id) {
    return [this, id](bool success) { results.emplace_back(id, success); };
  }
  void AllReady() { a.loaded = b.ready = c.available = d.mainMenu = d.home = true; }
  // Which provider a show started on: 'A'..'D', or '-' for none.
  char Shown() const {
    if (a.shows) return 'A';
    if (b.shows) return 'B';
    if (c.shows) return 'C';
    if (!d.shown.empty()) return 'D';
    return '-';
  }
};

TEST(MyMoney, StartUpInitialisesEveryProvider) {
  Mediation m;
  EXPECT_EQ(m.a.loads, 1) << "a load is requested at start";
  EXPECT_TRUE(m.b.initialised);
  // Only the home screen is requested at start; the main menu, where videos are shown, is
  // requested by a search that finds it empty.
  EXPECT_EQ(m.d.cached, std::vector<std::string>{services::kLocationHomeScreen});
  EXPECT_EQ(m.money->rewardBasedVideo, &m.a);
}

TEST(MyMoney, TheLowestOrderWinsAndEqualOrdersGoAToD) {
  // Positions 0 to 9 take part in the search. In the case {-1, 5, 9, 9}, A is ready but left out
  // at -1, B at 5 and C at 9 have nothing, and D, also at 9, is shown.
  struct Case {
    const char* name;
    Orders orders;
    bool a, b, c, d;  // ready
    char expected;
  } cases[] = {
      {"defaults: B first", {3, 2, 4, 4}, true, true, true, true, 'B'},
      {"defaults: A next", {3, 2, 4, 4}, true, false, true, true, 'A'},
      {"defaults: C before D at equal orders", {3, 2, 4, 4}, false, false, true, true, 'C'},
      {"defaults: D last", {3, 2, 4, 4}, false, false, false, true, 'D'},
      {"all zero: A first", {0, 0, 0, 0}, true, true, true, true, 'A'},
      {"all zero: B after A at the same position", {0, 0, 0, 0}, false, true, true, true, 'B'},
      {"out of range orders are never shown", {10, -1, 10, -1}, true, true, true, true, '-'},
      {"one provider out of range, the next shows", {-1, 5, 9, 9}, true, false, false, true, 'D'},
      {"nothing ready", {3, 2, 4, 4}, false, false, false, false, '-'},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A new Mediation for each case starts the show counters at zero, as Shown needs.
    Mediation m(k.orders);
    m.a.loaded = k.a;
    m.b.ready = k.b;
    m.c.available = k.c;
    // Only the main menu flag matters for D here, since a show does not use a home screen video.
    m.d.mainMenu = k.d;
    EXPECT_EQ(m.money->ShowRewardAds(m.Feature(1)), k.expected != '-');
    EXPECT_EQ(m.Shown(), k.expected);
  }
}

TEST(MyMoney, AnUnloadedAOrDSearchRequestsAndGoesOn) {
  Mediation m({0, 0, 0, 0});
  engine::LogCapture log;
  m.b.ready = true;
  EXPECT_TRUE(m.money->ShowRewardAds(m.Feature(1)));
  // One load comes from start-up and one from this search, which then moves on to B at the same
  // position.
  EXPECT_EQ(m.a.loads, 2) << "the show found A without a video and asked for one";
  EXPECT_EQ(m.Shown(), 'B');
  EXPECT_TRUE(log.Has("Showing admob = 0"));
  EXPECT_TRUE(log.Has("Showing unity = 0"));
  EXPECT_TRUE(log.Has("Showing unity reward ..."));

  Mediation none;
  none.d.home = true;  // home screen only: available, yet nothing to show at the main menu
  EXPECT_TRUE(none.money->CheckRewardAdsAvailable());
  EXPECT_FALSE(none.money->ShowRewardAds(none.Feature(1)));
  // The failed search still leaves a request for the main menu behind, so a later show can
  // succeed. The callback is not called with false; the return value alone reports the failure.
  EXPECT_EQ(none.d.cached.back(), services::kLocationMainMenu);
  EXPECT_TRUE(none.results.empty());
}

TEST(MyMoney, AvailabilityIgnoresTheOrdersAndLogsItsAnswer) {
  // All four orders lie outside the range, so no show can start, yet C alone is enough for
  // availability to be true. A true answer is therefore no promise that a show will start.
  Mediation m({10, -1, 10, -1});
  engine::LogCapture log;
  EXPECT_FALSE(m.money->CheckRewardAdsAvailable());
  EXPECT_TRUE(log.Has("Checking reward ads available: False"));
  m.c.available = true;
  EXPECT_TRUE(m.money->CheckRewardAdsAvailable());
  EXPECT_TRUE(m.money->isRewardAvailable);
  EXPECT_TRUE(log.Has("Checking reward ads available: True"));
  EXPECT_FALSE(m.money->ShowRewardAds(m.Feature(1)));
}

TEST(MyMoney, EachProvidersOutcomeReachesItsPendingCallback) {
  {
    SCOPED_TRACE("A: true when rewarded, then false on the close that follows; a load after each");
    Mediation m({0, 9, 9, 9});
    m.a.loaded = true;
    ASSERT_TRUE(m.money->ShowRewardAds(m.Feature(1)));
    m.a.listener.onRewarded();
    m.a.listener.onClosed();
    // The pending callback survives its first call, so a feature must accept a false after its
    // true and not take the reward back.
    EXPECT_EQ(m.results, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}}));
    // Start-up, the reward and the close each request one load.
    EXPECT_EQ(m.a.loads, 3);
  }
  {
    SCOPED_TRACE("B: finished, skipped, failed");
    // With the default orders B is searched first at 2, and its ready flag stays set, so each pass
    // of the loop starts a new show.
    Mediation m;
    engine::LogCapture log;
    m.b.ready = true;
    for (auto r : {services::PlacementShowResult::Finished, services::PlacementShowResult::Skipped,
                   services::PlacementShowResult::Failed}) {
      ASSERT_TRUE(m.money->ShowRewardAds(m.Feature(2)));
      m.b.onResult(r);
    }
    EXPECT_EQ(m.results, (std::vector<std::pair<int, bool>>{{2, true}, {2, false}, {2, false}}));
    EXPECT_TRUE(log.Has("The ad was successfully shown."));
    EXPECT_TRUE(log.Has("The ad was skipped before reaching the end."));
    EXPECT_TRUE(log.Has("The ad failed to be shown."));
  }
  {
    SCOPED_TRACE("C: the close counts as success, a failed show as failure; both resume the game");
    Mediation m({9, 9, 0, 9});
    m.c.available = true;
    ASSERT_TRUE(m.money->ShowRewardAds(m.Feature(3)));
    m.c.listener.onOpened();
    // Stands in for a game stopped during the video; the close must bring the scale back to 1.
    m.t->time.timeScale = 0;
    m.c.listener.onClosed();
    EXPECT_EQ(m.t->time.timeScale, 1);
    ASSERT_TRUE(m.money->ShowRewardAds(m.Feature(4)));
    m.c.listener.onShowFailed("no video");
    EXPECT_EQ(m.results, (std::vector<std::pair<int, bool>>{{3, true}, {4, false}}));
  }
  {
    SCOPED_TRACE("D: only a completed video calls back");
    Mediation m({9, 9, 9, 0});
    m.d.mainMenu = true;
    ASSERT_TRUE(m.money->ShowRewardAds(m.Feature(5)));
    EXPECT_EQ(m.d.shown, std::vector<std::string>{services::kLocationMainMenu});
    // Starting a show calls nothing back, and D reports no early close, so a feature waiting on D
    // may never hear an answer.
    EXPECT_TRUE(m.results.empty()) << "closed early: nothing";
    m.d.onCompleted(services::kLocationMainMenu);
    EXPECT_EQ(m.results, (std::vector<std::pair<int, bool>>{{5, true}}));
  }
}

TEST(MyMoney, ASecondShowReplacesThePendingCallbackAndNoneIsNeverCalled) {
  Mediation m;
  m.b.ready = true;
  ASSERT_TRUE(m.money->ShowRewardAds(m.Feature(1)));
  ASSERT_TRUE(m.money->ShowRewardAds(m.Feature(2)));
  m.b.onResult(services::PlacementShowResult::Finished);
  // There is one pending slot and the newest show owns it: feature 1 gets neither true nor false.
  EXPECT_EQ(m.results, (std::vector<std::pair<int, bool>>{{2, true}}));

  Mediation fresh;  // notifications with nothing pending invoke nothing
  fresh.a.listener.onRewarded();
  fresh.c.listener.onClosed();
  fresh.d.onCompleted(services::kLocationMainMenu);
  EXPECT_TRUE(fresh.results.empty());
}

TEST(MyMoney, PauseOnlyLogsResumeRestoresTheTimeScale) {
  Mediation m;
  engine::LogCapture log;
  m.t->time.timeScale = 0.5f;
  m.money->PauseGame();
  EXPECT_EQ(m.t->time.timeScale, 0.5f);
  m.money->ResumeGame();
  // Resume sets the scale to 1 and does not bring back the 0.5 from before the pause.
  EXPECT_EQ(m.t->time.timeScale, 1);
  EXPECT_TRUE(log.Has("Pause ..."));
  EXPECT_TRUE(log.Has("Resume ..."));
  m.t->internetReachable = false;
  EXPECT_FALSE(m.money->HasInternetConnection());
}

TEST(MyMoney, AResultFromTheKitsThreadReachesTheGameInsideTheFrame) {
  testing_support::TestEngine t;
  services::AdProviderSettings settings;
  settings.enabled = true;
  settings.loadDelaySeconds = 0;
  // Declared after the engine, so it is destroyed first, while the main thread queue it was given
  // still exists.
  services::SimulatedRewardedAdObject kit(t->mainThread, settings);
  auto* money = t->scene.CreateObject("MyMoney")->AddComponent<MyMoney>();
  MyMoney::Providers p;
  p.a = &kit;
  p.adUnitIdA = "unit";
  money->UseProviders(p);
  // Only A is supplied, and position 0 puts it first in the search.
  RemoteSettingVariables::admob_order = 0;
  const auto mainThread = std::this_thread::get_id();
  // Frames must keep running while waiting, because the kit's results are delivered inside them.
  // The sleep gives the kit's thread time: 2000 rounds of at least 1 ms make a limit of two
  // seconds or more. The condition is asked once more at the end, so success in the last round
  // counts.
  auto frameUntil = [&](auto done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      t->Frame(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  };
  ASSERT_TRUE(frameUntil([&] { return kit.IsLoaded(); }));

  // The feature's side of the contract: the callback only queues the reward routine.
  std::vector<bool> seen;
  bool offMainThread = false;
  int rewards = 0;
  ASSERT_TRUE(money->ShowRewardAds([&](bool success) {
    seen.push_back(success);
    // The flag is only ever raised, so a single call on the wrong thread fails the test even if
    // later calls are right.
    offMainThread |= std::this_thread::get_id() != mainThread;
    if (success) t->mainThread.Enqueue([&] { ++rewards; });
  }));
  // Two calls are expected from one show: true for the reward, then false for the close.
  ASSERT_TRUE(frameUntil([&] { return seen.size() == 2; }));
  EXPECT_FALSE(offMainThread);
  // The reward runs from the queue, so it may need a further frame after the callback; the false
  // from the close adds none.
  ASSERT_TRUE(frameUntil([&] { return rewards == 1; }));
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  // The kit is stopped while the engine and the locals captured by reference are still alive.
  kit.Shutdown();
  // No Mediation is used here, so the static order is reset by hand.
  RemoteSettingVariables::ResetClassValues();
}

}  // namespace
