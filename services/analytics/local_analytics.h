// The desktop implementations of the analytics services and the attribution service:
// each writes what it is given to the AnalyticsLog, under its own service name.
#pragma once
#include "engine/core/main_thread_queue.h"
#include "services/analytics/analytics_log.h"
#include "services/analytics/app_analytics.h"
#include "services/analytics/attribution.h"
#include "services/analytics/game_analytics.h"
#include "services/analytics/social_events.h"
#include "services/main_thread_notifier.h"

namespace services {

// The "service" values of the log lines.
inline constexpr const char* kSocialEventsService = "socialEvents";
inline constexpr const char* kAppAnalyticsService = "appAnalytics";
inline constexpr const char* kGameAnalyticsService = "gameAnalytics";
inline constexpr const char* kAttributionService = "attribution";

// Initialisation completes in the next frame; like the real client it drops (and
// logs) events that arrive before that.
class LocalSocialEvents final : public SocialEvents {
 public:
  LocalSocialEvents(AnalyticsLog& log, engine::MainThreadQueue& queue);
  void Init(std::function<void(bool initialised)> onInitComplete,
            std::function<void(bool gameShown)> onGameShown) override;
  bool IsInitialized() const override { return initialised; }
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, std::optional<double> valueToSum) override;

 private:
  AnalyticsLog& log;
  bool initialised = false;
  bool initialising = false;
  std::function<void(bool)> onGameShown;
  MainThreadNotifier notifier;
};

class LocalAppAnalytics final : public AppAnalytics {
 public:
  explicit LocalAppAnalytics(AnalyticsLog& log) : log(log) {}
  // {"name"}
  void LogEvent(const std::string& name) override;
  // {"name", "parameter", "value"}
  void LogEvent(const std::string& name, const std::string& parameterName, double value) override;

 private:
  AnalyticsLog& log;
};

class LocalGameAnalytics final : public GameAnalytics {
 public:
  explicit LocalGameAnalytics(AnalyticsLog& log) : log(log) {}
  // {"name", "value"}
  void AddDesignEvent(const std::string& name, double value) override;
  // {"name": "ad", "action", "adType", "network", "placement"}
  void AddAdEvent(AdAction action, AdType type, const std::string& network, const std::string& placement) override;

 private:
  AnalyticsLog& log;
};

// On the desktop every install is organic: initialising answers so in the next frame.
// The developer key is checked for presence but never written out.
class LocalAttribution final : public Attribution {
 public:
  LocalAttribution(AnalyticsLog& log, engine::MainThreadQueue& queue);
  void SetDeveloperKey(const std::string& key) override { developerKey = key; }
  void SetAppId(const std::string& id) override { appId = id; }
  // Writes {"name": "init", "appId"}.
  void InitSdk(const std::string& developerKey, AttributionReceiver receiver) override;

 private:
  AnalyticsLog& log;
  std::string developerKey;
  std::string appId;
  MainThreadNotifier notifier;
};

}  // namespace services
