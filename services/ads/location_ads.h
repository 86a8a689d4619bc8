// Provider D's kit: rewarded videos cached per named location, shown at a location,
// with a completed notification only (a video closed early reports nothing).
// Handlers run on the main thread, in a later frame.
#pragma once
#include <functional>
#include <string>

namespace services {

inline constexpr const char* kLocationHomeScreen = "Home Screen";
inline constexpr const char* kLocationMainMenu = "Main Menu";

class LocationAds {
 public:
  virtual ~LocationAds() = default;
  // Replaces the handler of the completed-rewarded-video notification.
  virtual void SetCompletedListener(std::function<void(const std::string& location)> onCompleted) = 0;
  // Asks for a video at `location`; ignored while one is cached or caching there.
  virtual void CacheRewardedVideo(const std::string& location) = 0;
  virtual bool HasRewardedVideo(const std::string& location) const = 0;
  // Shows the video cached at `location` (which is then used up); does nothing without one.
  virtual void ShowRewardedVideo(const std::string& location) = 0;
};

}  // namespace services
