// Starts the social network's app-event client when the garden first starts, and
// offers a direct app event to that network alone.
#pragma once
#include <string>

#include "engine/scene/component.h"

namespace services {
class SocialEvents;
}

namespace purrlox {

class MyAnalytics : public engine::Component {
 public:
  // The client; taken from the engine's service hub in Start when left null.
  services::SocialEvents* social = nullptr;

  void Start() override;
  // Sends an app event, by name only, to the social network.
  void SendEvent(const std::string& eventName);
};

}  // namespace purrlox
