// Builds the garden scene ("GardenScene") from content: the startup loader first,
// then the service center, the backups, the pools, the camera and every subsystem's
// objects. Each subsystem adds its part through a builder in its own folder.
#pragma once
#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace purrlox {

class DataLoadSupport;
class ServiceCenter;
class BackupData;
class PoolingSystem;

inline constexpr const char* kGardenSceneName = "GardenScene";

// The objects the builders share, so later ones can wire references to earlier ones.
struct GardenParts {
  engine::GameObject* root = nullptr;
  DataLoadSupport* loader = nullptr;
  ServiceCenter* serviceCenter = nullptr;
  BackupData* backupData = nullptr;
  PoolingSystem* pools = nullptr;
  engine::GameObject* camera = nullptr;
};

// Builds the garden into `engine.scene` (called inside the scene's build batch).
void BuildGardenScene(engine::Engine& engine);
// Registers the game's scenes with the engine.
void RegisterScenes(engine::Engine& engine);

}  // namespace purrlox
