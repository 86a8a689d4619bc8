/*
 * Keeps one video on offer without being asked: Init starts a load, the finished load sets the
 * available flag, a show clears it, and the show's own task starts the next load. The mutex guards
 * the flags, because tasks may run on the kit's thread. Handlers are reached only through Notify,
 * so none of them runs while the code that raised it holds the mutex.
 */
#include "services/ads/simulated_availability_ads.h"

namespace services {

SimulatedAvailabilityAds::SimulatedAvailabilityAds(engine::MainThreadQueue& queue, const AdProviderSettings& settings,
                                                    KitTiming timing)
    : kit(queue, settings, timing) {}

SimulatedAvailabilityAds::~SimulatedAvailabilityAds() { kit.Stop(); }

void SimulatedAvailabilityAds::Shutdown() { kit.Stop(); }

void SimulatedAvailabilityAds::SetListener(Listener l) { listener = std::move(l); }

void SimulatedAvailabilityAds::Init(const std::string& appKey) {
  std::lock_guard<std::mutex> lock(mutex);
  // An empty key leaves the kit uninitialised, so a later call with a key still starts it; calls
  // after that are ignored.
  if (initialised || appKey.empty()) return;
  initialised = true;
  // A test mode set before start-up applies at once, as it would on a running kit.
  if (testModeSet) {
    const bool now = kit.HasFill();
    if (now != available) RaiseAvailability(now);
    available = now;
    return;
  }
  LoadNextLocked();
}

void SimulatedAvailabilityAds::SetNetworkStateTracking(NetworkStateTracking t) {
  std::lock_guard<std::mutex> lock(mutex);
  tracking = t;
}

bool SimulatedAvailabilityAds::IsRewardedVideoAvailable() const {
  std::lock_guard<std::mutex> lock(mutex);
  return available;
}

void SimulatedAvailabilityAds::ShowRewardedVideo() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!available) {
      RaiseShowFailed(initialised ? "No video available" : "Not initialised");
      return;
    }
    // Cleared before the show plays out, so a second call right after this one reports show-failed
    // instead of using the same video twice.
    available = false;
  }
  // The outcome is fixed here; a test mode set later affects the next show, not this one.
  const AdOutcome outcome = kit.Settings().outcome;
  kit.Later(
      [this, outcome] {
        RaiseAvailability(false);
        if (outcome == AdOutcome::Fail) {
          RaiseShowFailed("The video failed to play");
        } else {
          Raise(&Listener::onOpened);
          Raise(&Listener::onStarted);
          if (outcome == AdOutcome::Complete) {
            Raise(&Listener::onEnded);
            Raise(&Listener::onRewarded);
          }
          Raise(&Listener::onClosed);
        }
        std::lock_guard<std::mutex> lock(mutex);
        LoadNextLocked();
      },
      0);
}

void SimulatedAvailabilityAds::SetTestMode(AdTestMode mode) {
  kit.SetTestMode(mode);
  std::lock_guard<std::mutex> lock(mutex);
  testModeSet = true;
  const bool now = initialised && FillOf(mode) == AdFill::Ready;
  if (now != available) RaiseAvailability(now);
  available = now;
}

// The caller holds the mutex. Later only queues the task, which takes the mutex itself when it
// runs.
void SimulatedAvailabilityAds::LoadNextLocked() {
  if (loading || available) return;
  loading = true;
  kit.Later(
      [this] {
        const bool filled = kit.HasFill();
        bool changed = false;
        {
          std::lock_guard<std::mutex> lock(mutex);
          loading = false;
          // SetTestMode may have made a video available during this load; that change was already
          // reported and is not repeated.
          changed = filled && !available;
          if (filled) available = true;
        }
        if (changed) RaiseAvailability(true);
      },
      kit.Settings().loadDelaySeconds);
}

// The member pointer is resolved when the notification runs, so a listener replaced in the
// meantime gets the call.
void SimulatedAvailabilityAds::Raise(std::function<void()> Listener::*handler) {
  kit.Notify([this, handler] {
    if (listener.*handler) (listener.*handler)();
  });
}

void SimulatedAvailabilityAds::RaiseAvailability(bool now) {
  kit.Notify([this, now] {
    if (listener.onAvailabilityChanged) listener.onAvailabilityChanged(now);
  });
}

void SimulatedAvailabilityAds::RaiseShowFailed(const std::string& error) {
  kit.Notify([this, error] {
    if (listener.onShowFailed) listener.onShowFailed(error);
  });
}

}  // namespace services
