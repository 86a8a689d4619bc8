// The tuning values that can be changed from the server without a release: the
// order in which the rewarded-video providers are tried, how often the free upgrade
// offer comes, and the cat levels from which the mouse visitor and the girl's x5
// offer start. The values are class-wide; consumers read them when they decide.
#pragma once
#include <cstdint>

#include "engine/scene/component.h"

namespace services {
class RemoteConfig;
}

namespace purrlox {

class RemoteSettingVariables : public engine::Component {
 public:
  // Settings of the component (its scene object may set others).
  std::int32_t Default_admob_order = 3;
  std::int32_t Default_unity_order = 2;
  std::int32_t Default_ironsrc_order = 4;
  std::int32_t Default_cb_order = 4;
  std::int32_t Default_free_upgrade_times = 30;

  // The remote configuration; taken from the engine's service hub in Start when left null.
  services::RemoteConfig* remoteConfig = nullptr;

  // Class-wide values, each named after its remote key. Written by this component only.
  static inline std::int32_t admob_order = 0;
  static inline std::int32_t unity_order = 0;
  static inline std::int32_t ironsrc_order = 0;
  static inline std::int32_t cb_order = 0;
  static inline std::int32_t free_upgrade_times = 30;
  static inline std::int32_t level_unlock_girlx5 = 13;
  static inline std::int32_t level_unlock_mouse = 11;

  // Sets the orders from the settings, then applies the remote values now (when the
  // service already holds some) or on its first update, and again on every completed fetch.
  void Start() override;

  // Restores the values a fresh program starts with (a new game session in the same process).
  static void ResetClassValues();

 private:
  struct Defaults {
    std::int32_t admob, unity, ironsrc, cb, freeUpgradeTimes;
  };
  // Reads every key with its default (a missing key returns to its default) and logs each value.
  static void Apply(const services::RemoteConfig& config, const Defaults& defaults);
};

}  // namespace purrlox
