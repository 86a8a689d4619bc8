// The game-analytics service: design events with a number, and ad events.
#pragma once
#include <string>

namespace services {

enum class AdAction { Request };
enum class AdType { RewardedVideo };

class GameAnalytics {
 public:
  virtual ~GameAnalytics() = default;
  virtual void AddDesignEvent(const std::string& name, double value) = 0;
  virtual void AddAdEvent(AdAction action, AdType type, const std::string& network, const std::string& placement) = 0;
};

}  // namespace services
