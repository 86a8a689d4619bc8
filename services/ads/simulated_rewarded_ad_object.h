// Provider A simulated on the desktop: loads take the configured delay on the kit's
// own thread and succeed when the provider has fill; a shown video ends as the
// configured outcome says (watched: rewarded then closed; skipped or failed: closed).
#pragma once
#include <mutex>

#include "services/ads/rewarded_ad_object.h"
#include "services/ads/simulated_kit.h"

namespace services {

class SimulatedRewardedAdObject final : public RewardedAdObject {
 public:
  SimulatedRewardedAdObject(engine::MainThreadQueue& queue, const AdProviderSettings& settings,
                            KitTiming timing = KitTiming::WallClock);
  // Game time: runs the loads and shows that fall due within `seconds`.
  void Advance(double seconds) { kit.Advance(seconds); }
  ~SimulatedRewardedAdObject() override;

  void Initialize(std::function<void(const std::string& status)> onInitialized) override;
  void SetListener(Listener listener) override;
  void LoadAd(const std::string& adUnitId) override;
  bool IsLoaded() const override;
  void Show() override;

  // Test set-up: applies `mode` at once (ready, fail and skip hold a loaded video; empty drops it).
  void SetTestMode(AdTestMode mode);
  // Joins the kit's thread: nothing more is loaded or reported.
  void Shutdown();

 private:
  void Raise(std::function<void()> Listener::*handler);

  mutable std::mutex mutex;
  bool loaded = false;
  bool loading = false;
  Listener listener;  // main thread only
  SimulatedKit kit;   // last: its thread is joined before the state above goes
};

}  // namespace services
