/*
 * Holds at most one video, tracked by two flags: LoadAd sets loading, the kit's task turns that
 * into loaded or a failed-to-load report, and Show clears loaded and queues the closing
 * notifications. The mutex guards the flags because the task may run on the kit's thread. The
 * listener is read only inside notifications, on the main thread.
 */
#include "services/ads/simulated_rewarded_ad_object.h"

#include "engine/core/log.h"

namespace services {

SimulatedRewardedAdObject::SimulatedRewardedAdObject(engine::MainThreadQueue& queue, const AdProviderSettings& settings,
                                                      KitTiming timing)
    : kit(queue, settings, timing) {}

SimulatedRewardedAdObject::~SimulatedRewardedAdObject() { kit.Stop(); }

void SimulatedRewardedAdObject::Shutdown() { kit.Stop(); }

// The status is read when the task runs, so a test mode set in between is reflected. The handler
// travels with the task and is independent of the listener.
void SimulatedRewardedAdObject::Initialize(std::function<void(const std::string& status)> onInitialized) {
  kit.Later(
      [this, onInitialized = std::move(onInitialized)] {
        const std::string status = kit.Settings().enabled ? "simulated kit ready" : "simulated kit switched off";
        kit.Notify([onInitialized, status] {
          if (onInitialized) onInitialized(status);
        });
      },
      0);
}

void SimulatedRewardedAdObject::SetListener(Listener l) { listener = std::move(l); }

void SimulatedRewardedAdObject::LoadAd(const std::string& adUnitId) {
  std::lock_guard<std::mutex> lock(mutex);
  if (loaded || loading) return;
  // Checked after the flags: an empty id is ignored silently while a video is loaded or loading,
  // and otherwise reported without starting a load.
  if (adUnitId.empty()) {
    kit.Notify([this] {
      if (listener.onFailedToLoad) listener.onFailedToLoad("Missing ad unit id");
    });
    return;
  }
  loading = true;
  kit.Later(
      [this] {
        bool filled = kit.HasFill();
        {
          std::lock_guard<std::mutex> workerLock(mutex);
          loading = false;
          if (filled) loaded = true;
        }
        if (!filled)
          kit.Notify([this] {
            if (listener.onFailedToLoad) listener.onFailedToLoad("No fill");
          });
      },
      kit.Settings().loadDelaySeconds);
}

bool SimulatedRewardedAdObject::IsLoaded() const {
  std::lock_guard<std::mutex> lock(mutex);
  return loaded;
}

void SimulatedRewardedAdObject::Show() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!loaded) {
      engine::Debug::LogWarning("Provider A: show without a loaded video");
      return;
    }
    // Used up before the outcome is known, so a new LoadAd is accepted straight after Show.
    loaded = false;
  }
  const AdOutcome outcome = kit.Settings().outcome;
  kit.Later(
      [this, outcome] {
        // Rewarded is posted before closed, so a listener can treat closed as the end of the show.
        if (outcome == AdOutcome::Complete) Raise(&Listener::onRewarded);
        Raise(&Listener::onClosed);
      },
      0);
}

void SimulatedRewardedAdObject::SetTestMode(AdTestMode mode) {
  kit.SetTestMode(mode);
  // Only the loaded flag changes; a load under way still finishes and then follows the new fill.
  std::lock_guard<std::mutex> lock(mutex);
  loaded = FillOf(mode) == AdFill::Ready;
}

void SimulatedRewardedAdObject::Raise(std::function<void()> Listener::*handler) {
  kit.Notify([this, handler] {
    if (listener.*handler) (listener.*handler)();
  });
}

}  // namespace services
