// Copies of the three saved records in the settings store, and the rule that
// repairs a player record that loads behind its copy.
#pragma once
#include <optional>

#include "engine/scene/component.h"
#include "game/persistence/mission_data.h"
#include "game/persistence/player_data.h"
#include "game/persistence/spot_data.h"

namespace purrlox {

class BackupData : public engine::Component {
 public:
  void SavePlayerData(const PlayerData& playerData);
  std::optional<PlayerData> GetPlayerData();
  void SaveMissionData(const MissionDataList& misionData);
  std::optional<MissionDataList> GetMissionData();
  void SaveSpotData(const SpotDataSave& spotSaved);
  std::optional<SpotDataSave> GetSavedSpotData();
  // True when `current` is behind the stored copy (lower level, or same level and less experience).
  bool IsPlayerDataBreak(const PlayerData& current);
};

}  // namespace purrlox
