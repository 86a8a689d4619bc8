/*
 * Passes the two ids to the attribution service and then initialises it with callbacks that write
 * its answers to the log; without a service it stops after marking its object to persist.
 */
#include "game/social/my_appsflyer.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/social/service_access.h"
#include "services/service_hub.h"

namespace purrlox {

void MyAppsflyer::Start() {
  gameObject().DontDestroyOnLoad();
  if (services::ServiceHub* hub = GetServiceHub(engine())) {
    // Each value is tested on its own, so one set beforehand wins over the hub's.
    if (!attribution) attribution = &hub->InstallAttribution();
    if (devKey.empty()) devKey = hub->Settings().attributionDeveloperKey;
    if (appId.empty()) appId = hub->Settings().attributionAppId;
  }
  if (!attribution) return;
  attribution->SetDeveloperKey(devKey);
  attribution->SetAppId(appId);
  services::AttributionReceiver receiver;
  receiver.onConversionData = [](const std::string& data) { engine::Debug::LogDebug("onConversionDataSuccess: " + data); };
  receiver.onAppOpenAttribution = [](const std::string& attributionData) {
    engine::Debug::Log("onAppOpenAttribution: " + attributionData);
  };
  attribution->InitSdk(devKey, std::move(receiver));
}

}  // namespace purrlox
