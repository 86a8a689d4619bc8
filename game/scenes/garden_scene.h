// Builds the garden scene ("GardenScene") from content: the startup loader first,
// then the service center, the backups, the pools, the camera and every subsystem's
// objects. Each subsystem adds its part through a builder in its own folder.
#pragma once
#include "game/core/garden_parts.h"

namespace engine {
class Engine;
}  // namespace engine

namespace purrlox {

// Builds the garden into `engine.scene` (called inside the scene's build batch).
void BuildGardenScene(engine::Engine& engine);
// Registers the game's scenes with the engine.
void RegisterScenes(engine::Engine& engine);

}  // namespace purrlox
