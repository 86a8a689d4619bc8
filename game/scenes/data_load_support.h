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
struct MissionCollection;

class DataLoadSupport : public engine::Component {
 public:
  ServiceCenter* serviceCenter = nullptr;
  BackupData* backupData = nullptr;

  void Awake() override;

  // Compares the loaded player record with its backup: refreshes the backups, or
  // repairs the loaded records from them.
  void CheckBackupData(PlayerData& curentPlayerData, MissionDataList& currentMissionData,
                       SpotDataSave& currentSpotSavedData);

 private:
  // The core tutorial's flag decides whether the loaded records count. When it is
  // missing but the records hold progress, the flag was lost, not never set: the
  // records are kept and the flags rebuilt. Otherwise the records become fresh ones
  // in memory (a new game); nothing is written over the files either way.
  void ApplyCoreTutorialGate(PlayerData& player, SpotDataSave& spots, MissionDataList& missionData);
  // Appends one entry, progress 0, for each mission of the table not yet listed.
  void FillMissions(MissionDataList& missionData, const MissionCollection& missions);
};

}  // namespace purrlox
