/*
 * Uses the social client set beforehand, or else the service hub's, and has FacebookTracking
 * initialise it; without a client, SendEvent does nothing.
 */
#include "game/social/my_analytics.h"

#include "game/social/facebook_tracking.h"
#include "game/social/service_access.h"
#include "services/service_hub.h"

namespace purrlox {

void MyAnalytics::Start() {
  if (!social)
    if (services::ServiceHub* hub = GetServiceHub(engine())) social = &hub->Social();
  if (social) FacebookTracking::InitialiseSocial(engine(), *social);
}

void MyAnalytics::SendEvent(const std::string& eventName) {
  if (social) social->LogAppEvent(eventName, std::nullopt);
}

}  // namespace purrlox
