// Builds the advertising and analytics part of the garden scene: the remote
// settings, the rewarded-video mediation, the analytics sender and the two
// components that only start outside services.
#pragma once

namespace engine {
class Engine;
}

namespace purrlox {

struct GardenParts;

// Adds the objects to the scene being built; each takes its services from the engine's hub.
void BuildAds(engine::Engine& engine, GardenParts& parts);

}  // namespace purrlox
