#include "game/ads/ads_builder.h"

#include "engine/engine.h"
#include "game/ads/my_money.h"
#include "game/ads/remote_setting_variables.h"
#include "game/ads/sponsor_break_view.h"
#include "game/core/garden_parts.h"
#include "game/social/facebook_tracking.h"
#include "game/social/my_analytics.h"
#include "game/social/my_appsflyer.h"

namespace purrlox {

void BuildAds(engine::Engine& e, GardenParts&) {
  auto& s = e.scene;
  // The analytics sender first, so that every later component can report from its Start.
  s.CreateObject("FacebookTracking")->AddComponent<FacebookTracking>();
  s.CreateObject("RemoteSettingVariables")->AddComponent<RemoteSettingVariables>();
  // Kept across scene loads: a garden built again finds the first one and its copy removes itself.
  s.CreateObject("MyMoney")->AddComponent<MyMoney>();
  s.CreateObject("MyAnalytics")->AddComponent<MyAnalytics>();
  s.CreateObject("MyAppsflyer")->AddComponent<MyAppsflyer>();
  BuildSponsorBreakView(e);
}

}  // namespace purrlox
