/*
 * Drives a whole ServiceHub in a temporary folder, from settings through the remote config and the
 * four ad providers to shutdown. The tests stand in for the game loop: they drain the queue for
 * background answers and call Tick to move a running ad break forward. Provider state is set up by
 * each provider's own call and then read back through AdReady.
 */
#include "services/service_hub.h"

#include <gtest/gtest.h>

#include "services/test_support.h"

namespace services {
namespace {

using services_test::DrainUntil;

TEST(ServiceHub, AFirstStartWithoutNetworkOrSettingsHasOnlyTheSponsorBreak) {
  services_test::TempFolder temp;
  engine::MainThreadQueue queue;
  ServiceHub hub(temp.Folder(), queue, ServiceSettings::LoadOrDefaults(temp.Folder()), BreakClosing::ByItself);
  EXPECT_TRUE(temp.Folder().Exists(ServiceSettings::kFileName));

  bool completed = false;
  // Registered before Start, since the test makes no Fetch call of its own and waits for this
  // completion. The flag turns true only if the answer did not come from a server.
  hub.Remote().OnCompleted([&](const RemoteConfigCompletion& c) { completed = !c.fromServer; });
  hub.Start();
  const ServiceSettings& s = hub.Settings();
  // All four providers are asked for an ad, so the readiness checks below depend on the settings
  // and not on a missing request.
  hub.ProviderA().LoadAd(s.providerAAdUnitId);
  hub.ProviderB().Initialize(s.providerBGameId, PlacementTestMode::Off);
  hub.ProviderC().Init(s.providerCAppKey);
  hub.ProviderD().CacheRewardedVideo(kLocationHomeScreen);
  ASSERT_TRUE(DrainUntil(queue, [&] { return completed; }));
  services_test::DrainFor(queue, 1.2);  // longer than a load takes
  EXPECT_EQ(hub.Remote().Count(), 0u);
  EXPECT_EQ(hub.Remote().GetInt("admob_order", 3), 3);
  EXPECT_FALSE(hub.AdReady(AdProvider::A));
  EXPECT_TRUE(hub.AdReady(AdProvider::B));
  EXPECT_FALSE(hub.AdReady(AdProvider::C));
  EXPECT_FALSE(hub.AdReady(AdProvider::D));

  // Starts as Failed, so Finished can only have come from the callback.
  PlacementShowResult result = PlacementShowResult::Failed;
  hub.ProviderB().Show(kRewardedVideoPlacement, [&](PlacementShowResult r) { result = r; });
  // 300 steps of 1/60 make 5 seconds of game time without any real waiting. The break ends without
  // input because the hub was built with BreakClosing::ByItself.
  for (int i = 0; i < 300; ++i) hub.Tick(1.0 / 60, 1.0 / 60);
  queue.Drain();
  EXPECT_EQ(result, PlacementShowResult::Finished);
}

TEST(ServiceHub, TestModesSetEachProvidersReadyStateAndShutdownIsClean) {
  services_test::TempFolder temp;
  engine::MainThreadQueue queue;
  ServiceSettings settings = ServiceSettings::Defaults();
  // Puts the log in a subfolder that does not exist yet, so writing it also requires creating the
  // folder.
  ASSERT_TRUE(settings.ApplyOverride("analytics.logFile=events/analytics.jsonl").ok());
  ServiceHub hub(temp.Folder(), queue, settings, BreakClosing::ByItself);
  hub.ProviderB().Initialize(settings.providerBGameId, PlacementTestMode::Off);
  hub.ProviderC().Init(settings.providerCAppKey);
  for (AdProvider p : kAdProviders) {
    SCOPED_TRACE(ProviderLetter(p));
    // The test mode overrides the provider's own state: A has loaded nothing at this point and
    // still becomes ready. Skip also counts as ready, since there is an ad to show.
    hub.SetAdTestMode(p, AdTestMode::Ready);
    EXPECT_TRUE(hub.AdReady(p));
    hub.SetAdTestMode(p, AdTestMode::Empty);
    EXPECT_FALSE(hub.AdReady(p));
    hub.SetAdTestMode(p, AdTestMode::Skip);
    EXPECT_TRUE(hub.AdReady(p));
  }
  hub.GameEvents().AddDesignEvent("UNLOCK_C2", 1);
  hub.Shutdown();
  EXPECT_TRUE(temp.Folder().Exists("events/analytics.jsonl")) << "shutdown writes what was queued";
  hub.ProviderA().LoadAd(settings.providerAAdUnitId);  // after shutdown: accepted, nothing happens
  // Shutdown may be called again, and the hub's destructor still runs after this.
  hub.Shutdown();
  queue.Drain();
}

}  // namespace
}  // namespace services
