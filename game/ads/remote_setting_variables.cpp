/*
 * Keeps the game's remotely tunable numbers in shared values that other code, such as MyMoney's
 * provider order, reads directly. Start first sets the provider orders to the component's
 * defaults, then lets Apply overwrite all the settings once the remote service has values. Apply
 * may run several times, and the latest run wins.
 */
#include "game/ads/remote_setting_variables.h"

#include <string>

#include "engine/core/log.h"
#include "game/social/service_access.h"
#include "services/service_hub.h"

namespace purrlox {

namespace {
constexpr std::int32_t kLevelUnlockGirlX5 = 13;
constexpr std::int32_t kLevelUnlockMouse = 11;

void LogValue(const char* key, std::int32_t value) { engine::Debug::LogDebug(std::string(key) + " : " + std::to_string(value)); }
}  // namespace

void RemoteSettingVariables::ResetClassValues() {
  // Equal orders leave the choice to the tie rule in ShowRewardAds: all four providers are tried
  // at position 0, A first and D last.
  admob_order = unity_order = ironsrc_order = cb_order = 0;
  free_upgrade_times = 30;
  level_unlock_girlx5 = kLevelUnlockGirlX5;
  level_unlock_mouse = kLevelUnlockMouse;
}

void RemoteSettingVariables::Start() {
  admob_order = Default_admob_order;
  unity_order = Default_unity_order;
  ironsrc_order = Default_ironsrc_order;
  cb_order = Default_cb_order;

  if (!remoteConfig)
    if (services::ServiceHub* hub = GetServiceHub(engine())) remoteConfig = &hub->Remote();
  // Without a service the default orders set above stay in force.
  if (!remoteConfig) return;

  // The subscriptions outlive this component (they are never removed), so they hold
  // the service and a copy of the settings, never the component itself.
  services::RemoteConfig* config = remoteConfig;
  const Defaults defaults{Default_admob_order, Default_unity_order, Default_ironsrc_order, Default_cb_order,
                          Default_free_upgrade_times};
  // Values that are already there are applied at once, as waiting for an update could leave the
  // defaults in place.
  if (config->Count() > 0)
    Apply(*config, defaults);
  else
    config->OnUpdated([config, defaults] { Apply(*config, defaults); });
  // The completion's content is ignored: Apply reads the settings again, and each key is passed
  // with its own fallback.
  config->OnCompleted([config, defaults](const services::RemoteConfigCompletion&) { Apply(*config, defaults); });
}

void RemoteSettingVariables::Apply(const services::RemoteConfig& config, const Defaults& d) {
  admob_order = config.GetInt("admob_order", d.admob);
  unity_order = config.GetInt("unity_order", d.unity);
  ironsrc_order = config.GetInt("ironsrc_order", d.ironsrc);
  cb_order = config.GetInt("cb_order", d.cb);
  free_upgrade_times = config.GetInt("free_upgrade_times", d.freeUpgradeTimes);
  level_unlock_girlx5 = config.GetInt("level_unlock_girlx5", kLevelUnlockGirlX5);
  level_unlock_mouse = config.GetInt("level_unlock_mouse", kLevelUnlockMouse);
  LogValue("admob_order", admob_order);
  LogValue("unity_order", unity_order);
  LogValue("ironsrc_order", ironsrc_order);
  LogValue("cb_order", cb_order);
  LogValue("free_upgrade_times", free_upgrade_times);
  LogValue("level_unlock_girlx5", level_unlock_girlx5);
  LogValue("level_unlock_mouse", level_unlock_mouse);
}

}  // namespace purrlox
