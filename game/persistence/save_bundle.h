// A whole saved game in one JSON object: the three saved records and the game's own
// settings-store keys. Exports and the rolling backups both carry this bundle, so a
// backup file can be read back with the same checks as an imported save.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/result.h"
#include "engine/io/settings_store.h"
#include "game/persistence/mission_data.h"
#include "game/persistence/player_data.h"
#include "game/persistence/spot_data.h"

namespace purrlox {

// The bundle layout this build writes; a bundle of a higher version is refused.
inline constexpr int kSaveBundleVersion = 1;

struct SaveBundle {
  PlayerData player;
  SpotDataSave spots;
  MissionDataList missions;
  // The game's own settings keys and their values, in key order.
  std::vector<std::pair<std::string, engine::SettingsStore::Value>> settings;
  std::string savedAt;  // "YYYY-MM-DDTHH:MM:SS" local time of the capture; may be empty
};

// True for a settings key that belongs to a saved game (progress flags, counters,
// dates, statistics, options); backups of records and account identities are not.
bool IsBundledSettingsKey(const std::string& key);
// The settings keys of `store` that a bundle carries, with their values.
std::vector<std::pair<std::string, engine::SettingsStore::Value>> BundledSettings(const engine::SettingsStore& store);

// The bundle as compact JSON text.
std::string BundleToJson(const SaveBundle& bundle);
// Reads and checks a bundle: its version, every record field's type and range (no
// NaN or infinity, no negative gold, gems or progress, levels in range) and the
// settings keys. The error is a sentence fit to show the player.
engine::Result<SaveBundle> BundleFromJson(const std::string& text);

// Writes the bundle's settings into `store`: the bundled keys it holds are set, the
// bundled keys it lacks are removed; other keys stay untouched.
void ApplyBundledSettings(const SaveBundle& bundle, engine::SettingsStore& store);

}  // namespace purrlox
