/*
 * Takes three simulated ad kits through loads, shows and test modes and checks both sides a game
 * sees: state polled straight from the kit, and notifications that arrive when the MainThreadQueue
 * is drained. A Journal turns notifications into text, so their order and number can be compared.
 * Some tests let the kits run on real time and wait with DrainUntil or DrainFor; others use
 * KitTiming::GameTime and step them with Advance. The queue is declared before the kits in each
 * test, so it outlives them.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "services/ads/simulated_availability_ads.h"
#include "services/ads/simulated_location_ads.h"
#include "services/ads/simulated_rewarded_ad_object.h"
#include "services/test_support.h"

namespace services {
namespace {

using services_test::DrainFor;
using services_test::DrainUntil;
using Events = std::vector<std::string>;

// Settings of a kit that is switched on, with a load delay of 0.02 seconds to keep waits short.
// AdProviderSettings{} is the switched-off counterpart.
AdProviderSettings On(AdFill fill = AdFill::Ready, AdOutcome outcome = AdOutcome::Complete, double delay = 0.02) {
  return AdProviderSettings{true, fill, delay, outcome};
}

// Collects notifications as text, failing when one runs off the test's own thread.
struct Journal {
  // The callback keeps a pointer to this journal, so the journal must neither move nor go away
  // while the queue can still run it. The text is copied in.
  std::function<void()> Note(std::string what) {
    return [this, what] { Add(what); };
  }
  void Add(const std::string& what) {
    EXPECT_EQ(std::this_thread::get_id(), thread) << what << " ran off the main thread";
    events.push_back(what);
  }
  // Taken when the journal is built, so it has to be built on the thread that later drains the
  // queue.
  std::thread::id thread = std::this_thread::get_id();
  Events events;
};

// The callbacks are given by position, so their order must match the fields of the Listener.
RewardedAdObject::Listener Listen(Journal& j) {
  return {j.Note("rewarded"), j.Note("closed"), [&j](const std::string& m) { j.Add("failed to load: " + m); }};
}

// The unnamed int only tells this overload from the one above: both take a Journal, and a
// different return type cannot select between them. The message of a failed show is dropped, so
// tests compare just the fact.
AvailabilityAds::Listener Listen(Journal& j, int) {
  return {j.Note("opened"),
          j.Note("closed"),
          [&j](bool a) { j.Add(a ? "available" : "unavailable"); },
          j.Note("started"),
          j.Note("ended"),
          j.Note("rewarded"),
          [&j](const std::string&) { j.Add("show failed"); }};
}

TEST(SimulatedProviderA, LoadsAfterTheDelayAndReportsOnlyThroughTheQueue) {
  engine::MainThreadQueue queue;
  SimulatedRewardedAdObject ad(queue, On());
  Journal journal;
  ad.SetListener(Listen(journal));
  std::string status;
  ad.Initialize([&](const std::string& s) { status = s; });
  ad.LoadAd("unit");
  EXPECT_FALSE(ad.IsLoaded());
  ASSERT_TRUE(DrainUntil(queue, [&] { return ad.IsLoaded() && !status.empty(); }));

  ad.Show();
  EXPECT_FALSE(ad.IsLoaded()) << "a shown video is used up";
  // By now a notification is waiting in the queue, yet the journal must still be empty. A kit that
  // called its listener directly from its own thread would already have left an entry.
  ASSERT_TRUE(services_test::WaitPending(queue));
  EXPECT_TRUE(journal.events.empty());
  ASSERT_TRUE(DrainUntil(queue, [&] { return journal.events.size() == 2; }));
  EXPECT_EQ(journal.events, (Events{"rewarded", "closed"}));
}

// Only Ready brings a reward. Skip and Fail both end with closed alone, so this listener cannot
// tell them apart, and in Empty mode there is nothing to show, so Show reports nothing.
TEST(SimulatedProviderA, EachModeEndsAShowItsOwnWay) {
  struct Case {
    AdTestMode mode;
    bool loaded;
    Events afterShow;
  };
  const Case cases[] = {
      {AdTestMode::Ready, true, {"rewarded", "closed"}},
      {AdTestMode::Skip, true, {"closed"}},
      {AdTestMode::Fail, true, {"closed"}},
      {AdTestMode::Empty, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    engine::MainThreadQueue queue;
    // On game time the show plays out within the next Advance, however busy the machine.
    SimulatedRewardedAdObject ad(queue, AdProviderSettings{}, KitTiming::GameTime);
    Journal journal;
    ad.SetListener(Listen(journal));
    // The settings are switched off and LoadAd is never called, so the mode alone decides whether
    // a video is ready.
    ad.SetTestMode(c.mode);
    EXPECT_EQ(ad.IsLoaded(), c.loaded) << "a test mode applies at once";
    ad.Show();
    // A step of zero seconds is enough to play the show out; Drain then delivers what it queued.
    ad.Advance(0);
    queue.Drain();
    EXPECT_EQ(journal.events, c.afterShow);
  }
}

// On game time the kits' delays count the seconds they are advanced by, and their
// work runs inside Advance on the calling thread; stopped, they do nothing more.
TEST(SimulatedProviders, OnGameTimeLoadsTakeTheirDelayOfGameTime) {
  engine::MainThreadQueue queue;
  SimulatedRewardedAdObject a(queue, On(AdFill::Ready, AdOutcome::Complete, 1), KitTiming::GameTime);
  SimulatedAvailabilityAds c(queue, On(AdFill::Ready, AdOutcome::Complete, 1), KitTiming::GameTime);
  SimulatedLocationAds d(queue, On(AdFill::Ready, AdOutcome::Complete, 1), KitTiming::GameTime);
  Journal journal;
  c.SetListener(Listen(journal, 0));
  a.LoadAd("unit");
  c.Init("00a1b2c3");
  d.CacheRewardedVideo(kLocationHomeScreen);
  // 59 steps of 1/60 second come to about 0.983 seconds, just short of the delay of 1. The further
  // 0.02 makes about 1.003 and takes all three kits past it.
  for (int i = 0; i < 59; ++i) {
    a.Advance(1.0 / 60);
    c.Advance(1.0 / 60);
    d.Advance(1.0 / 60);
  }
  // Drained here so that a notification sent too early would land in the journal and fail the
  // check for an empty one below.
  queue.Drain();
  EXPECT_FALSE(a.IsLoaded());
  EXPECT_FALSE(c.IsRewardedVideoAvailable());
  EXPECT_FALSE(d.HasRewardedVideo(kLocationHomeScreen));
  a.Advance(0.02);
  c.Advance(0.02);
  d.Advance(0.02);
  EXPECT_TRUE(a.IsLoaded());
  EXPECT_TRUE(c.IsRewardedVideoAvailable());
  EXPECT_TRUE(d.HasRewardedVideo(kLocationHomeScreen));
  EXPECT_TRUE(journal.events.empty()) << "notifications still wait for the queue";
  queue.Drain();
  // Only c has a listener, so there is one event although three kits have loaded.
  EXPECT_EQ(journal.events, Events{"available"});

  // Shutdown comes before the show has had an Advance. Five more seconds would cover the show and
  // the next load, but not even the unavailable that a show starts with may arrive.
  c.ShowRewardedVideo();
  c.Shutdown();
  c.Advance(5);
  queue.Drain();
  EXPECT_EQ(journal.events, Events{"available"}) << "a stopped kit plays nothing out";
}

TEST(SimulatedProviderA, WithoutFillALoadFailsWithAMessage) {
  engine::MainThreadQueue queue;
  SimulatedRewardedAdObject ad(queue, On(AdFill::Empty));
  Journal journal;
  ad.SetListener(Listen(journal));
  ad.LoadAd("unit");
  ASSERT_TRUE(DrainUntil(queue, [&] { return !journal.events.empty(); }));
  EXPECT_EQ(journal.events, Events{"failed to load: No fill"});
  EXPECT_FALSE(ad.IsLoaded());

  SimulatedRewardedAdObject off(queue, AdProviderSettings{});
  off.SetListener(Listen(journal));
  off.LoadAd("unit");
  // Something that must not happen cannot be waited for, so the queue is drained for a fixed time.
  // Just IsLoaded is checked after it; what the listener hears from a switched-off provider is
  // left open.
  DrainFor(queue, 1.2);
  EXPECT_FALSE(off.IsLoaded()) << "a provider switched off never fills";
}

TEST(SimulatedProviderC, ShowsPlayOutInOrderAndTheKitReloadsByItself) {
  struct Case {
    AdOutcome outcome;
    Events afterShow;
  };
  // Each list starts with unavailable, because the show uses the video up, and ends with
  // available, because the kit loads the next one unasked. A skipped video has neither ended nor
  // rewarded, and a failed one is never opened.
  const Case cases[] = {
      {AdOutcome::Complete, {"unavailable", "opened", "started", "ended", "rewarded", "closed", "available"}},
      {AdOutcome::Skip, {"unavailable", "opened", "started", "closed", "available"}},
      {AdOutcome::Fail, {"unavailable", "show failed", "available"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    engine::MainThreadQueue queue;
    SimulatedAvailabilityAds kit(queue, On(AdFill::Ready, c.outcome));
    Journal journal;
    kit.SetListener(Listen(journal, 0));
    // Shown before Init on purpose: the refusal has to come as show failed, ahead of the available
    // of the first load, which makes the two events waited for below.
    kit.ShowRewardedVideo();
    kit.Init("00a1b2c3");
    kit.SetNetworkStateTracking(NetworkStateTracking::On);
    ASSERT_TRUE(DrainUntil(queue, [&] { return kit.IsRewardedVideoAvailable() && journal.events.size() == 2; }));
    EXPECT_EQ(journal.events, (Events{"show failed", "available"})) << "nothing to show before Init has loaded";

    journal.events.clear();
    kit.ShowRewardedVideo();
    EXPECT_FALSE(kit.IsRewardedVideoAvailable());
    ASSERT_TRUE(DrainUntil(queue, [&] { return journal.events.size() == c.afterShow.size(); }));
    EXPECT_EQ(journal.events, c.afterShow);
    EXPECT_TRUE(kit.IsRewardedVideoAvailable());
  }
}

// Polled state follows a test mode within the same call, while its notification waits for the
// queue. Notifications mark changes: Init with the settings switched off reports nothing, so the
// journal holds just the change to available and the one back.
TEST(SimulatedProviderC, TestModesSwitchAvailabilityAtOnce) {
  engine::MainThreadQueue queue;
  SimulatedAvailabilityAds kit(queue, AdProviderSettings{});
  Journal journal;
  kit.SetListener(Listen(journal, 0));
  kit.Init("00a1b2c3");
  DrainFor(queue, 0.05);
  EXPECT_FALSE(kit.IsRewardedVideoAvailable());
  kit.SetTestMode(AdTestMode::Skip);
  EXPECT_TRUE(kit.IsRewardedVideoAvailable());
  kit.SetTestMode(AdTestMode::Empty);
  EXPECT_FALSE(kit.IsRewardedVideoAvailable());
  DrainFor(queue, 0.05);
  EXPECT_EQ(journal.events, (Events{"available", "unavailable"}));
}

// Videos are kept by location here: caching one for the home screen leaves the main menu empty,
// and the callback names the location it is about.
TEST(SimulatedProviderD, CachesPerLocationAndReportsOnlyAWatchToTheEnd) {
  engine::MainThreadQueue queue;
  SimulatedLocationAds kit(queue, On());
  Journal journal;
  kit.SetCompletedListener([&](const std::string& location) { journal.Add("completed at " + location); });
  kit.CacheRewardedVideo(kLocationHomeScreen);
  ASSERT_TRUE(DrainUntil(queue, [&] { return kit.HasRewardedVideo(kLocationHomeScreen); }));
  EXPECT_FALSE(kit.HasRewardedVideo(kLocationMainMenu));
  kit.ShowRewardedVideo(kLocationMainMenu);
  DrainFor(queue, 0.05);
  EXPECT_TRUE(journal.events.empty()) << "nothing cached there";

  kit.ShowRewardedVideo(kLocationHomeScreen);
  EXPECT_FALSE(kit.HasRewardedVideo(kLocationHomeScreen));
  ASSERT_TRUE(DrainUntil(queue, [&] { return !journal.events.empty(); }));
  EXPECT_EQ(journal.events, Events{"completed at Home Screen"});

  // Both modes make every location asked here ready without caching. Their shows end without a
  // callback, so the journal stays at the one entry from the full watch above.
  for (AdTestMode mode : {AdTestMode::Skip, AdTestMode::Fail}) {
    kit.SetTestMode(mode);
    EXPECT_TRUE(kit.HasRewardedVideo(kLocationHomeScreen));
    EXPECT_TRUE(kit.HasRewardedVideo(kLocationMainMenu));
    kit.ShowRewardedVideo(kLocationMainMenu);
    DrainFor(queue, 0.05);
    EXPECT_EQ(journal.events.size(), 1u) << "a video closed early reports nothing";
  }
  kit.SetTestMode(AdTestMode::Empty);
  EXPECT_FALSE(kit.HasRewardedVideo(kLocationHomeScreen));
  // In Empty mode a request to cache brings nothing either; 0.1 seconds is five times the load
  // delay of On.
  kit.CacheRewardedVideo(kLocationMainMenu);
  DrainFor(queue, 0.1);
  EXPECT_FALSE(kit.HasRewardedVideo(kLocationMainMenu));
}

// The kits change their state on their own threads while the game polls it and
// drains their notifications; run under ThreadSanitizer this must stay silent.
TEST(SimulatedProviders, RoundsOfLoadsAndShowsAcrossThreadsStayOnTheQueue) {
  engine::MainThreadQueue queue;
  // With a delay of 0 the kits' threads get to work at once, so their changes overlap with the
  // polling below as much as possible.
  SimulatedRewardedAdObject a(queue, On(AdFill::Ready, AdOutcome::Complete, 0));
  SimulatedAvailabilityAds c(queue, On(AdFill::Ready, AdOutcome::Complete, 0));
  SimulatedLocationAds d(queue, On(AdFill::Ready, AdOutcome::Complete, 0));
  Journal journal;
  // Plain ints are enough because the callbacks run inside DrainUntil on this thread; journal.Add
  // checks that for each reward.
  int aRewards = 0, cRewards = 0, dRewards = 0;
  a.SetListener({[&] { journal.Add("a"); ++aRewards; }, [] {}, [](const std::string&) {}});
  AvailabilityAds::Listener cl;
  // The other callbacks stay unset, so the kit also has to get through its shows with a partly
  // filled listener.
  cl.onRewarded = [&] { journal.Add("c"); ++cRewards; };
  c.SetListener(cl);
  d.SetCompletedListener([&](const std::string&) { journal.Add("d"); ++dRewards; });
  c.Init("00a1b2c3");

  const int rounds = 40;
  for (int round = 0; round < rounds; ++round) {
    // Only a and d are asked to load. c fills itself after Init and again after each show.
    a.LoadAd("unit");
    d.CacheRewardedVideo(kLocationMainMenu);
    ASSERT_TRUE(DrainUntil(queue, [&] {
      return a.IsLoaded() && c.IsRewardedVideoAvailable() && d.HasRewardedVideo(kLocationMainMenu);
    }));
    a.Show();
    c.ShowRewardedVideo();
    d.ShowRewardedVideo(kLocationMainMenu);
    // Three rewards a round, so 9 after the third. The separate totals after the loop show that no
    // kit's double reward made up for another's missing one.
    ASSERT_TRUE(DrainUntil(queue, [&] { return aRewards + cRewards + dRewards == 3 * (round + 1); }));
  }
  EXPECT_EQ(aRewards, rounds);
  EXPECT_EQ(cRewards, rounds);
  EXPECT_EQ(dRewards, rounds);
}

// The show's notifications are already queued when the kit goes away at the end of the inner
// scope. Drained later they must call nothing, since what a listener refers to may be gone with
// its provider.
TEST(SimulatedProviders, NotificationsOfAProviderThatIsGoneAreDropped) {
  engine::MainThreadQueue queue;
  int calls = 0;
  {
    SimulatedRewardedAdObject a(queue, AdProviderSettings{});
    a.SetListener({[&] { ++calls; }, [&] { ++calls; }, [](const std::string&) {}});
    a.SetTestMode(AdTestMode::Ready);
    a.Show();
    // Without this wait the kit could be destroyed before it had queued anything, and a count of
    // zero would prove nothing.
    ASSERT_TRUE(services_test::WaitPending(queue));
  }
  queue.Drain();
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace services
