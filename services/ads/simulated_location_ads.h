// Provider D simulated on the desktop: caching a location takes the configured delay
// on the kit's own thread and succeeds when the provider has fill; a shown video
// reports completed only when the configured outcome is a watch to the end.
#pragma once
#include <mutex>
#include <set>

#include "services/ads/location_ads.h"
#include "services/ads/simulated_kit.h"

namespace services {

class SimulatedLocationAds final : public LocationAds {
 public:
  SimulatedLocationAds(engine::MainThreadQueue& queue, const AdProviderSettings& settings,
                       KitTiming timing = KitTiming::WallClock);
  // Game time: runs the loads and shows that fall due within `seconds`.
  void Advance(double seconds) { kit.Advance(seconds); }
  ~SimulatedLocationAds() override;

  void SetCompletedListener(std::function<void(const std::string& location)> onCompleted) override;
  void CacheRewardedVideo(const std::string& location) override;
  bool HasRewardedVideo(const std::string& location) const override;
  void ShowRewardedVideo(const std::string& location) override;

  // Test set-up: applies `mode` at once (ready, fail and skip cache both predefined
  // locations; empty drops every cached video).
  void SetTestMode(AdTestMode mode);
  // Joins the kit's thread: nothing more is loaded or reported.
  void Shutdown();

 private:
  mutable std::mutex mutex;
  std::set<std::string> cached;
  std::set<std::string> caching;
  std::function<void(const std::string&)> onCompleted;  // main thread only
  SimulatedKit kit;  // last: its thread is joined before the state above goes
};

}  // namespace services
