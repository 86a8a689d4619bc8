// The social network's app-event log: initialised once (the game may be hidden and
// shown again meanwhile), then it takes the app's activation and named app events.
// Callbacks run on the main thread, in a later frame.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace services {

class SocialEvents {
 public:
  virtual ~SocialEvents() = default;
  // Starts the client; `onInitComplete` receives whether it is now initialised and
  // `onGameShown` is called with false when the game is hidden, true when shown again.
  virtual void Init(std::function<void(bool initialised)> onInitComplete,
                    std::function<void(bool gameShown)> onGameShown) = 0;
  virtual bool IsInitialized() const = 0;
  // Reports that the app was opened.
  virtual void ActivateApp() = 0;
  // An app event by name, with an optional number to sum and no parameters.
  virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum) = 0;
};

}  // namespace services
