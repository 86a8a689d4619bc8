// The outside services of one run, created at start-up from the services' settings:
// the remote configuration, the four rewarded-video providers and the analytics and
// attribution sinks. The hub owns their threads and shuts them down cleanly; the
// game reaches each service through its interface.
#pragma once
#include <memory>

#include "engine/core/main_thread_queue.h"
#include "engine/io/data_folder.h"
#include "services/ads/simulated_availability_ads.h"
#include "services/ads/simulated_location_ads.h"
#include "services/ads/simulated_rewarded_ad_object.h"
#include "services/ads/sponsor_break.h"
#include "services/analytics/analytics_log.h"
#include "services/analytics/local_analytics.h"
#include "services/accounts/account_key.h"
#include "services/accounts/cloud_backend.h"
#include "services/accounts/social_network.h"
#include "services/cached_remote_config.h"
#include "services/picture_download.h"
#include "services/service_settings.h"

namespace services {

class ServiceHub {
 public:
  // `queue` must outlive the hub; `closing` says who ends a sponsor break (the player
  // in a window, the break itself headless); `timing` what the simulated kits' delays
  // count (game time headless, so runs repeat exactly).
  ServiceHub(const engine::DataFolder& folder, engine::MainThreadQueue& queue, ServiceSettings settings,
             BreakClosing closing, KitTiming timing = KitTiming::WallClock);
  // Shuts down.
  ~ServiceHub();
  ServiceHub(const ServiceHub&) = delete;
  ServiceHub& operator=(const ServiceHub&) = delete;

  // Main thread, once: starts the remote-configuration fetch.
  void Start();
  // Main thread: blocks until the remote fetch in flight has delivered its answer
  // to the main-thread queue (one past its time limit is cancelled and fails).
  void WaitForPendingFetch();
  // Main thread, every frame: advances what runs on game time: the sponsor break by
  // `dt` (scaled) and, on game timing, the simulated kits by `unscaledDt`.
  void Tick(double dt, double unscaledDt);
  // Stops every service thread; queued analytics events are written first. The
  // services stay callable but load, fetch and report nothing more. Idempotent.
  void Shutdown();

  const ServiceSettings& Settings() const { return settings; }
  RemoteConfig& Remote() { return remote; }
  RewardedAdObject& ProviderA() { return providerA; }
  PlacementAds& ProviderB() { return sponsorBreak; }
  AvailabilityAds& ProviderC() { return providerC; }
  LocationAds& ProviderD() { return providerD; }
  // Provider B's own face, for drawing the break and closing it.
  SponsorBreak& Break() { return sponsorBreak; }
  SocialEvents& Social() { return social; }
  AppAnalytics& AppEvents() { return app; }
  GameAnalytics& GameEvents() { return game; }
  Attribution& InstallAttribution() { return attribution; }
  AnalyticsLog& Log() { return log; }
  // The cloud save's backend and the social login, local or on purrlox-cloud.
  CloudBackend& Cloud() { return *cloud; }
  SocialNetwork& SocialLogin() { return *socialLogin; }
  // Background picture downloads (cross-promotion).
  PictureDownloader& Pictures() { return pictures; }

  // Test set-up (the driver's "ads P MODE"): applies `mode` to provider `p` at once.
  void SetAdTestMode(AdProvider p, AdTestMode mode);
  // Whether provider `p` has a video ready now (D: at the home-screen location).
  bool AdReady(AdProvider p) const;

 private:
  const ServiceSettings settings;
  AnalyticsLog log;
  LocalSocialEvents social;
  LocalAppAnalytics app;
  LocalGameAnalytics game;
  LocalAttribution attribution;
  CachedRemoteConfig remote;
  SimulatedRewardedAdObject providerA;
  SponsorBreak sponsorBreak;
  SimulatedAvailabilityAds providerC;
  SimulatedLocationAds providerD;
  AccountKey accountKey;
  std::unique_ptr<CloudBackend> cloud;
  std::unique_ptr<SocialNetwork> socialLogin;
  PictureDownloader pictures;
  bool started = false;
};

}  // namespace services
