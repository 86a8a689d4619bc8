// Provider C's kit: one rewarded video that is available or not, loaded by the kit
// itself, with notifications for availability changes and each stage of a show.
// Handlers run on the main thread, in a later frame.
#pragma once
#include <functional>
#include <string>

namespace services {

enum class NetworkStateTracking { Off, On };

class AvailabilityAds {
 public:
  struct Listener {
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void(bool available)> onAvailabilityChanged;
    std::function<void()> onStarted;
    std::function<void()> onEnded;
    std::function<void()> onRewarded;
    std::function<void(const std::string& error)> onShowFailed;
  };

  virtual ~AvailabilityAds() = default;
  // Replaces the handlers of the kit's rewarded-video notifications.
  virtual void SetListener(Listener listener) = 0;
  // Starts the kit's rewarded-video unit with the application key; it then loads by itself.
  virtual void Init(const std::string& appKey) = 0;
  virtual void SetNetworkStateTracking(NetworkStateTracking tracking) = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  // Shows the available video; reports show-failed when there is none.
  virtual void ShowRewardedVideo() = 0;
};

}  // namespace services
