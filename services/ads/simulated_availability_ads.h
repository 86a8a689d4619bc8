// Provider C simulated on the desktop: after Init and after every show the kit loads
// its next video by itself, taking the configured delay on its own thread; a show
// plays out as the configured outcome says (watched: opened, started, ended,
// rewarded, closed; skipped: opened, started, closed; failed: show-failed).
#pragma once
#include <mutex>

#include "services/ads/availability_ads.h"
#include "services/ads/simulated_kit.h"

namespace services {

class SimulatedAvailabilityAds final : public AvailabilityAds {
 public:
  SimulatedAvailabilityAds(engine::MainThreadQueue& queue, const AdProviderSettings& settings,
                           KitTiming timing = KitTiming::WallClock);
  // Game time: runs the loads and shows that fall due within `seconds`.
  void Advance(double seconds) { kit.Advance(seconds); }
  ~SimulatedAvailabilityAds() override;

  void SetListener(Listener listener) override;
  void Init(const std::string& appKey) override;
  void SetNetworkStateTracking(NetworkStateTracking tracking) override;
  bool IsRewardedVideoAvailable() const override;
  void ShowRewardedVideo() override;

  // Test set-up: applies `mode` at once (after Init, ready, fail and skip make a video available).
  void SetTestMode(AdTestMode mode);
  // Joins the kit's thread: nothing more is loaded or reported.
  void Shutdown();

 private:
  void LoadNextLocked();
  void Raise(std::function<void()> Listener::*handler);
  void RaiseAvailability(bool available);
  void RaiseShowFailed(const std::string& error);

  mutable std::mutex mutex;
  bool initialised = false;
  bool testModeSet = false;  // the driver chose the fill; loads take no time
  bool available = false;
  bool loading = false;
  NetworkStateTracking tracking = NetworkStateTracking::Off;
  Listener listener;  // main thread only
  SimulatedKit kit;   // last: its thread is joined before the state above goes
};

}  // namespace services
