// Starts the install-attribution service once, with the developer key and the
// application id of the services' settings. Its answers only go to the log; no
// in-game events are sent to it.
#pragma once
#include <string>

#include "engine/scene/component.h"

namespace services {
class Attribution;
}

namespace purrlox {

class MyAppsflyer : public engine::Component {
 public:
  // The service and its ids; taken from the engine's service hub in Start when left unset.
  services::Attribution* attribution = nullptr;
  std::string devKey;
  std::string appId;

  // Keeps its object across scene loads and initialises the service.
  void Start() override;
};

}  // namespace purrlox
