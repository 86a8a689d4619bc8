// Provider B's kit: named placements that are ready or not, shown with a result
// handler that receives finished, skipped or failed. Results arrive on the main
// thread, in a later frame.
#pragma once
#include <functional>
#include <string>

namespace services {

// The one placement the game shows.
inline constexpr const char* kRewardedVideoPlacement = "rewardedVideo";

enum class PlacementShowResult { Finished, Skipped, Failed };
enum class PlacementTestMode { Off, On };

class PlacementAds {
 public:
  virtual ~PlacementAds() = default;
  // True when the kit runs on this device.
  virtual bool IsSupported() const = 0;
  virtual bool IsInitialized() const = 0;
  // Starts the kit for the game id; placements are ready only after this.
  virtual void Initialize(const std::string& gameId, PlacementTestMode testMode) = 0;
  // True when `placementId` can be shown now.
  virtual bool IsReady(const std::string& placementId) const = 0;
  // Shows `placementId`; `onResult` receives exactly one result (failed when it cannot show).
  virtual void Show(const std::string& placementId, std::function<void(PlacementShowResult)> onResult) = 0;
};

}  // namespace services
