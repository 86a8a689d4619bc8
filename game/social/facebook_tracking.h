// The one analytics sender of the game: every report goes through SendEvent by
// name and reaches the three analytics services at once (the social network's app
// events, the app-analytics service and the game-analytics service). The names of
// the recurring events are held here; the rest are literals at the call site.
// One instance per engine context, living on a scene object; a second destroys itself.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace services {
class AppAnalytics;
class GameAnalytics;
class SocialEvents;
}  // namespace services

namespace purrlox {

class FacebookTracking : public engine::Component {
 public:
  // Receives one report in place of the services: its name and, for the valued form, its number.
  using Sink = std::function<void(const std::string& eventName, std::optional<float> value)>;

  static constexpr const char* QUICKBUY_TAP = "QUICKBUY_TAP";
  static constexpr const char* SHOP_TAP = "SHOP_TAP";
  static constexpr const char* GOLD2_TAP = "GOLD2_TAP";
  static constexpr const char* AD2_DONE = "AD2_DONE";
  static constexpr const char* GOLD5_TAP = "GOLD5_TAP";
  static constexpr const char* GOLD5_ON = "GOLD5_ON";
  static constexpr const char* AD5_DONE = "AD5_DONE";
  // Sent with the new cat level appended, no separator.
  static constexpr const char* UNLOCK_C = "UNLOCK_C";
  static constexpr const char* FREECAT_TAP = "FREECAT_TAP";
  static constexpr const char* SHARE_FB_TAP = "SHARE_FB_TAP";
  static constexpr const char* DIAMOND_CAT_TAP = "DIAMOND_CAT_TAP";
  static constexpr const char* PERCENT_FREE_UPGRADE = "PERCENT_FREE_UPGRADE";
  static constexpr const char* SETTING_TAP = "SETTING_TAP";
  static constexpr const char* MISSION_BTN_TAP = "MISSION_BTN_TAP";
  static constexpr const char* ROOM_BTN_TAP = "ROOM_BTN_TAP";
  static constexpr const char* OFFEARN_AD_TAP = "OFFEARN_AD_TAP";
  static constexpr const char* OFFEARN_DIAMOND_TAP = "OFFEARN_DIAMOND_TAP";
  static constexpr const char* OFFEARN_EXIT_TAP = "OFFEARN_EXIT_TAP";
  static constexpr const char* OFFEARN_AD_DONE = "OFFEARN_AD_DONE";
  static constexpr const char* DIAMOND_FOR_X2 = "DIAMOND_FOR_X2";
  // Tutorial names carry no underscore between "TU" and the tutorial number.
  static constexpr const char* TU_1_1_DONE = "TU1_1_DONE";
  static constexpr const char* TU_1_2_DONE = "TU1_2_DONE";
  static constexpr const char* TU_1_3_DONE = "TU1_3_DONE";
  static constexpr const char* TU_1_4_DONE = "TU1_4_DONE";
  static constexpr const char* TU_1_5_DONE = "TU1_5_DONE";
  static constexpr const char* TU_1_6_DONE = "TU1_6_DONE";
  static constexpr const char* TU_1_7_DONE = "TU1_7_DONE";
  static constexpr const char* TU_1_8_DONE = "TU1_8_DONE";
  static constexpr const char* TU_1_9_DONE = "TU1_9_DONE";
  static constexpr const char* TU_1_10_DONE = "TU1_10_DONE";
  static constexpr const char* TU_1_DONE = "TU1_DONE";
  static constexpr const char* TU_2_1_DONE = "TU2_1_DONE";
  static constexpr const char* TU_2_2_DONE = "TU2_2_DONE";
  static constexpr const char* TU_2_3_DONE = "TU2_3_DONE";
  static constexpr const char* TU_2_4_DONE = "TU2_4_DONE";
  static constexpr const char* TU_2_5_DONE = "TU2_5_DONE";
  static constexpr const char* TU_2_6_DONE = "TU2_6_DONE";
  static constexpr const char* TU_2_DONE = "TU2_DONE";
  static constexpr const char* RATE_LIKE_TAP_NO = "RATE_LIKE_TAP_NO";
  static constexpr const char* RATE_RATE_TAP_LATER = "RATE_RATE_TAP_LATER";
  static constexpr const char* RATE_RATE_TAP_YES = "RATE_RATE_TAP_YES";

  // The services it reports to; taken from the engine's service hub in Awake when left null.
  services::SocialEvents* social = nullptr;
  services::AppAnalytics* appAnalytics = nullptr;
  services::GameAnalytics* gameAnalytics = nullptr;

  // The instance of engine context `e`, or null.
  static FacebookTracking* instance(engine::Engine& e);

  // Becomes the instance (or destroys its own object) and starts the social client.
  void Awake() override;

  // Sends an ordinary report to the three services of `e`'s instance. Main thread; never blocks.
  static void SendEvent(engine::Engine& e, const std::string& eventName);
  // Sends a report that carries a number (to the social network and the app analytics).
  static void SendEvent(engine::Engine& e, const std::string& eventName, float value);
  // Reports that a rewarded video was requested on `network` ("admob", "unity") to the game analytics.
  static void SendAdEvent(engine::Engine& e, const std::string& network);
  // Replaces where reports go (null restores the services); returns the previous sink.
  static Sink SetSink(Sink sink);

  // Starts the social client unless it is initialised: app activation when it is
  // ready, a log line when it fails, time scale 1 whenever the game is shown again.
  static void InitialiseSocial(engine::Engine& engine, services::SocialEvents& social);

 private:
  void Report(const std::string& eventName);
  void Report(const std::string& eventName, float value);
  void ReportAd(const std::string& network);
  void EnsureSocialStarted();
};

}  // namespace purrlox
