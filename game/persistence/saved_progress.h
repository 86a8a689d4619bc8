// What the saved records prove about the player: whether they hold any progress
// (a fresh game holds none). Used when the settings store is lost, so records on
// disk are never replaced by fresh ones just because a flag went missing.
#pragma once
#include "game/persistence/mission_data.h"
#include "game/persistence/player_data.h"
#include "game/persistence/spot_data.h"

namespace purrlox {

// True when the player record differs from a new game's in anything the player earns.
bool HasProgress(const PlayerData& player);
// True when a cat is on the saved board.
bool HasProgress(const SpotDataSave& board);
// True when a mission was counted or claimed.
bool HasProgress(const MissionDataList& missions);

// The highest cat level on the saved board (0 when none), at most `catTotal`.
int HighestSavedCat(const SpotDataSave& board, int catTotal);

}  // namespace purrlox
