/*
 * Keeps one JSON text per record kind in the settings store. The Save methods write it, and the
 * getters go through Read, which parses it into a new record. IsPlayerDataBreak only compares: it
 * changes neither the given record nor the copy.
 */
#include "game/persistence/backup_data.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/persistence/settings_keys.h"

namespace purrlox {
using engine::Debug::Log;

namespace {
template <typename T>
std::optional<T> Read(engine::Engine& e, const char* key) {
  std::string text = e.settings.GetString(key);
  // Empty text counts as no copy and gives nullopt quietly; text that does not parse gives nullopt
  // with a warning.
  if (text.empty()) return std::nullopt;
  T record;
  std::string error;
  if (!FromJsonText(text, record, error)) {
    engine::Debug::LogWarning(std::string("backup ") + key + " unreadable: " + error);
    return std::nullopt;
  }
  return record;
}
}  // namespace

void BackupData::SavePlayerData(const PlayerData& playerData) {
  engine::Debug::LogDebug("backup Player Data");
  engine().settings.SetString(PrefKey::BackUpPlayerData, ToJsonText(playerData));
}

std::optional<PlayerData> BackupData::GetPlayerData() { return Read<PlayerData>(engine(), PrefKey::BackUpPlayerData); }

void BackupData::SaveMissionData(const MissionDataList& misionData) {
  engine::Debug::LogDebug("backup mission Data");
  engine().settings.SetString(PrefKey::BackUpMission, ToJsonText(misionData));
}

std::optional<MissionDataList> BackupData::GetMissionData() {
  return Read<MissionDataList>(engine(), PrefKey::BackUpMission);
}

void BackupData::SaveSpotData(const SpotDataSave& spotSaved) {
  engine::Debug::LogDebug("backup spot Data");
  engine().settings.SetString(PrefKey::BackUpSpot, ToJsonText(spotSaved));
}

std::optional<SpotDataSave> BackupData::GetSavedSpotData() { return Read<SpotDataSave>(engine(), PrefKey::BackUpSpot); }

bool BackupData::IsPlayerDataBreak(const PlayerData& current) {
  auto backup = GetPlayerData();
  // With no readable copy there is nothing to be behind.
  if (!backup) return false;
  Log("current level : " + std::to_string(current.level));
  Log("backup level : " + std::to_string(backup->level));
  // Experience decides only at equal levels: level 5 with 10 is behind a copy at level 5 with 40,
  // while level 6 with 0 is not.
  return current.level < backup->level || (current.level == backup->level && current.currentExp < backup->currentExp);
}

}  // namespace purrlox
