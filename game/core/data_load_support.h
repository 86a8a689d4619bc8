// The startup loader: creates the data store and fills it before any other
// component of the garden reads it. Built first in the scene, so its Awake runs first.
#pragma once
#include "engine/scene/component.h"
#include "game/persistence/mission_data.h"
#include "game/persistence/player_data.h"
#include "game/persistence/spot_data.h"

namespace purrlox {

class ServiceCenter;
class BackupData;

class DataLoadSupport : public engine::Component {
 public:
  ServiceCenter* serviceCenter = nullptr;
  BackupData* backupData = nullptr;

  void Awake() override;

  // Compares the loaded player record with its backup: refreshes the backups, or
  // repairs the loaded records from them.
  void CheckBackupData(PlayerData& curentPlayerData, MissionDataList& currentMissionData,
                       SpotDataSave& currentSpotSavedData);
};

}  // namespace purrlox
