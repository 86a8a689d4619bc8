// Where the game's components find the outside services of their engine context.
// The app registers the hub it owns for as long as that engine lives; a context
// without one (most unit tests) gets null, and the components then do without.
#pragma once

namespace engine {
class Engine;
}
namespace services {
class ServiceHub;
}

namespace purrlox {

// Registers `hub` as the services of `engine`; null removes the registration.
void SetServiceHub(engine::Engine& engine, services::ServiceHub* hub);
// The hub registered for `engine`, or null.
services::ServiceHub* GetServiceHub(engine::Engine& engine);

}  // namespace purrlox
