// What every builder of the garden scene is handed: the scene's name and the objects
// the builders share, so later ones can wire references to earlier ones.
#pragma once

namespace engine {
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

}  // namespace purrlox
