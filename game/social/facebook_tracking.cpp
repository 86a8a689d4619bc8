/*
 * Sends named game events to the analytics services, or to a replacement sink while one is set.
 * The static SendEvent calls try the sink first, then the engine's remembered instance, and with
 * neither only write a debug line. The sink is shared by the whole process and guarded by a mutex,
 * while the instance and its service pointers belong to one engine.
 */
#include "game/social/facebook_tracking.h"

#include <mutex>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/singleton.h"
#include "services/service_hub.h"
#include "game/social/service_access.h"

namespace purrlox {

namespace {
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}
// Empty: reports go to the instance's services.
FacebookTracking::Sink& CurrentSink() {
  static FacebookTracking::Sink sink;
  return sink;
}
// Returns a copy so that the lock is released before the sink runs; a sink may therefore call
// SetSink without deadlocking.
FacebookTracking::Sink SinkNow() {
  std::lock_guard<std::mutex> lock(SinkMutex());
  return CurrentSink();
}
}  // namespace

FacebookTracking* FacebookTracking::instance(engine::Engine& e) { return engine::RememberedInstance<FacebookTracking>(e); }

void FacebookTracking::Awake() {
  engine::Engine& e = engine();
  // A duplicate leaves before it takes services or starts the social client, so the first instance
  // stays in charge.
  if (FacebookTracking* current = engine::RememberedInstance<FacebookTracking>(e); current && current != this) {
    e.scene.Destroy(&gameObject());
    return;
  }
  engine::Remember<FacebookTracking>(e, this);
  if (services::ServiceHub* hub = GetServiceHub(e)) {
    // Only null pointers are filled, so services assigned before Awake are kept.
    if (!social) social = &hub->Social();
    if (!appAnalytics) appAnalytics = &hub->AppEvents();
    if (!gameAnalytics) gameAnalytics = &hub->GameEvents();
  }
  if (social) InitialiseSocial(e, *social);
}

void FacebookTracking::InitialiseSocial(engine::Engine& e, services::SocialEvents& client) {
  if (client.IsInitialized()) {
    client.ActivateApp();
    return;
  }
  // The client and the engine both outlive every notification the client delivers
  // (they run in the engine's frame), so the handlers hold plain references.
  client.Init(
      [&client](bool initialised) {
        if (initialised)
          client.ActivateApp();
        else
          engine::Debug::Log("Failed to Initialize the social events client");
      },
      [&e](bool gameShown) {
        // Being hidden changes nothing here; only the return to the game resets the time scale.
        if (gameShown) e.time.timeScale = 1;
      });
}

// Called before every named report, so a client that is still uninitialised gets another start
// attempt at the next event.
void FacebookTracking::EnsureSocialStarted() {
  if (social && !social->IsInitialized()) InitialiseSocial(engine(), *social);
}

void FacebookTracking::SendEvent(engine::Engine& e, const std::string& eventName) {
  // A set sink takes the report alone; no service receives it.
  if (Sink sink = SinkNow()) return sink(eventName, std::nullopt);
  if (FacebookTracking* t = instance(e)) return t->Report(eventName);
  engine::Debug::LogDebug("GAME EVENT : " + eventName);
}

void FacebookTracking::SendEvent(engine::Engine& e, const std::string& eventName, float value) {
  if (Sink sink = SinkNow()) return sink(eventName, value);
  if (FacebookTracking* t = instance(e)) return t->Report(eventName, value);
  engine::Debug::LogDebug("GAME EVENT : " + eventName);
}

// Ad requests bypass the sink, and without an instance they are dropped silently.
void FacebookTracking::SendAdEvent(engine::Engine& e, const std::string& network) {
  if (FacebookTracking* t = instance(e)) t->ReportAd(network);
}

FacebookTracking::Sink FacebookTracking::SetSink(Sink sink) {
  std::lock_guard<std::mutex> lock(SinkMutex());
  // Moved out and replaced under one lock, so no reader can see the moved-from sink. The caller
  // can pass the returned value back to restore it.
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void FacebookTracking::Report(const std::string& eventName) {
  engine::Debug::LogDebug("GAME EVENT : " + eventName);
  EnsureSocialStarted();
  if (appAnalytics) appAnalytics->LogEvent(eventName);
  if (social) social->LogAppEvent(eventName, std::nullopt);
  // The plain form counts one occurrence, so each call adds a design event of value 1.
  if (gameAnalytics) gameAnalytics->AddDesignEvent(eventName, 1);
}

// The number goes to the social and app services only; the game analytics service gets nothing
// from this form.
void FacebookTracking::Report(const std::string& eventName, float value) {
  EnsureSocialStarted();
  engine::Debug::LogDebug("GAME EVENT : " + eventName);
  if (social) social->LogAppEvent(eventName, value);
  if (appAnalytics) appAnalytics->LogEvent(eventName, "value", value);
}

void FacebookTracking::ReportAd(const std::string& network) {
  if (gameAnalytics)
    gameAnalytics->AddAdEvent(services::AdAction::Request, services::AdType::RewardedVideo, network, "");
}

}  // namespace purrlox
