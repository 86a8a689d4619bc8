// Provider A's kit: a single rewarded-video ad object that loads one video at a time
// and reports rewarded, closed (after every video, rewarded or not) and
// failed-to-load. Handlers run on the main thread, in a later frame.
#pragma once
#include <functional>
#include <string>

namespace services {

class RewardedAdObject {
 public:
  struct Listener {
    std::function<void()> onRewarded;
    std::function<void()> onClosed;
    std::function<void(const std::string& message)> onFailedToLoad;
  };

  virtual ~RewardedAdObject() = default;
  // Starts the kit; `onInitialized` receives its status text.
  virtual void Initialize(std::function<void(const std::string& status)> onInitialized) = 0;
  // Replaces the handlers of the ad object's notifications.
  virtual void SetListener(Listener listener) = 0;
  // Asks for a video for `adUnitId`; ignored while one is loading or loaded.
  virtual void LoadAd(const std::string& adUnitId) = 0;
  // True when a loaded video is waiting to be shown.
  virtual bool IsLoaded() const = 0;
  // Shows the loaded video (which is then used up); does nothing without one.
  virtual void Show() = 0;
};

}  // namespace services
