/*
 * Tracks each location as cached, caching or neither: a cache request moves it to caching, the
 * kit's task moves it on to cached if there is fill, and a show removes it. The mutex guards both
 * sets, while the completed handler is touched only on the main thread and needs no lock.
 */
#include "services/ads/simulated_location_ads.h"

#include "engine/core/log.h"

namespace services {

SimulatedLocationAds::SimulatedLocationAds(engine::MainThreadQueue& queue, const AdProviderSettings& settings,
                                            KitTiming timing)
    : kit(queue, settings, timing) {}

SimulatedLocationAds::~SimulatedLocationAds() { kit.Stop(); }

void SimulatedLocationAds::Shutdown() { kit.Stop(); }

void SimulatedLocationAds::SetCompletedListener(std::function<void(const std::string& location)> handler) {
  onCompleted = std::move(handler);
}

void SimulatedLocationAds::CacheRewardedVideo(const std::string& location) {
  std::lock_guard<std::mutex> lock(mutex);
  // A failed insert means a load is already under way there. The cached test comes first, so a
  // cached location never enters the caching set.
  if (cached.count(location) || !caching.insert(location).second) return;
  kit.Later(
      [this, location] {
        const bool filled = kit.HasFill();
        std::lock_guard<std::mutex> workerLock(mutex);
        caching.erase(location);
        if (filled) cached.insert(location);
      },
      kit.Settings().loadDelaySeconds);
}

bool SimulatedLocationAds::HasRewardedVideo(const std::string& location) const {
  std::lock_guard<std::mutex> lock(mutex);
  return cached.count(location) > 0;
}

void SimulatedLocationAds::ShowRewardedVideo(const std::string& location) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!cached.erase(location)) {
      engine::Debug::LogWarning("Provider D: show without a cached video at " + location);
      return;
    }
  }
  // The video is already used up at this point, so a skipped or failed show costs it without any
  // report.
  if (kit.Settings().outcome != AdOutcome::Complete) return;
  kit.Later(
      [this, location] {
        kit.Notify([this, location] {
          if (onCompleted) onCompleted(location);
        });
      },
      0);
}

void SimulatedLocationAds::SetTestMode(AdTestMode mode) {
  kit.SetTestMode(mode);
  std::lock_guard<std::mutex> lock(mutex);
  // Loads under way stay in the caching set; when they finish they follow the fill of the new
  // mode.
  cached.clear();
  if (FillOf(mode) == AdFill::Ready) cached = {kLocationHomeScreen, kLocationMainMenu};
}

}  // namespace services
