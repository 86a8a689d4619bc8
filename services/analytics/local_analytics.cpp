/*
 * Turns calls on the analytics services into AnalyticsLog records, each under its service's own
 * name. Recording happens directly in the calling method, while answers to callers go through a
 * notifier and arrive later on the main thread. Social events are dropped until initialisation has
 * completed, and attribution needs its app id set before it is started.
 */
#include "services/analytics/local_analytics.h"

#include "engine/core/log.h"

namespace services {
namespace {
const char* ActionName(AdAction action) {
  switch (action) {
    case AdAction::Request: return "request";
  }
  return "unknown";
}
const char* TypeName(AdType type) {
  switch (type) {
    case AdType::RewardedVideo: return "rewardedVideo";
  }
  return "unknown";
}
}  // namespace

LocalSocialEvents::LocalSocialEvents(AnalyticsLog& l, engine::MainThreadQueue& queue) : log(l), notifier(queue) {}

void LocalSocialEvents::Init(std::function<void(bool)> onInitComplete, std::function<void(bool)> shown) {
  onGameShown = std::move(shown);
  if (initialised || initialising) {
    // A repeated Init restarts nothing. The flag is read when the task runs, not when it is
    // posted, so a call made while the first is still pending can report true.
    if (onInitComplete) notifier.Post([this, done = std::move(onInitComplete)] { done(initialised); });
    return;
  }
  initialising = true;
  notifier.Post([this, done = std::move(onInitComplete)] {
    // Set before the callback runs, so that the callback can already log events.
    initialised = true;
    initialising = false;
    if (done) done(true);
  });
}

void LocalSocialEvents::ActivateApp() {
  if (!initialised) {
    engine::Debug::LogWarning("Social events: not initialised, activation dropped");
    return;
  }
  log.Record(kSocialEventsService, "activateApp");
}

void LocalSocialEvents::LogAppEvent(const std::string& name, std::optional<double> valueToSum) {
  if (!initialised) {
    engine::Debug::LogWarning("Social events: not initialised, dropped " + name);
    return;
  }
  // Made an object up front so that an event without a value passes an empty object rather than
  // null.
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  if (valueToSum) fields["value"] = *valueToSum;
  log.Record(kSocialEventsService, name, std::move(fields));
}

void LocalAppAnalytics::LogEvent(const std::string& name) { log.Record(kAppAnalyticsService, name); }

void LocalAppAnalytics::LogEvent(const std::string& name, const std::string& parameterName, double value) {
  log.Record(kAppAnalyticsService, name, {{"parameter", parameterName}, {"value", value}});
}

void LocalGameAnalytics::AddDesignEvent(const std::string& name, double value) {
  log.Record(kGameAnalyticsService, name, {{"value", value}});
}

void LocalGameAnalytics::AddAdEvent(AdAction action, AdType type, const std::string& network,
                                    const std::string& placement) {
  log.Record(kGameAnalyticsService, "ad",
             {{"action", ActionName(action)}, {"adType", TypeName(type)}, {"network", network}, {"placement", placement}});
}

LocalAttribution::LocalAttribution(AnalyticsLog& l, engine::MainThreadQueue& queue) : log(l), notifier(queue) {}

void LocalAttribution::InitSdk(const std::string& key, AttributionReceiver receiver) {
  // A refused start never calls the receiver; the warning is the only sign of it.
  if (key.empty() || appId.empty()) {
    engine::Debug::LogWarning("Attribution: developer key or app id missing, not started");
    return;
  }
  log.Record(kAttributionService, "init", {{"appId", appId}});
  notifier.Post([r = std::move(receiver)] {
    if (r.onConversionData) r.onConversionData(R"({"status":"organic"})");
  });
}

}  // namespace services
