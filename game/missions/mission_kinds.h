// The kinds of mission rows and the rules they share: how a row is found for a
// progress entry, which action counts for which kind, when a mission is complete
// or claimable, and the daily reset of an entry.
#pragma once
#include <string>
#include <vector>

#include "game/config/tables.h"
#include "game/persistence/mission_data.h"

namespace purrlox {

// The class name of a kind as the mission table writes it ("MergeMission", ...).
const char* MissionKindName(MissionKind kind);

// Online rows are the ones whose ID contains "online"; the screen shows them as a clock.
bool IsOnlineMissionID(const std::string& missionID);

// The first row of `table` whose ID equals `missionID`, or null.
const Mission* FindMission(const MissionCollection& table, const std::string& missionID);

// FindMission's answer for each progress entry, kept between calls: every event
// would otherwise search the table by ID for every entry. The answers hold while
// the table's rows and the entries keep the IDs (and the table its storage) they
// had when found; any change there finds them all again.
class MissionRows {
 public:
  // The row of each entry of `progress` (index for index, null where none).
  const std::vector<const Mission*>& Of(const MissionDataList& progress, const MissionCollection& table);

 private:
  bool Holds(const MissionDataList& progress, const MissionCollection& table) const;
  const MissionCollection* table = nullptr;
  const Mission* tableData = nullptr;
  std::vector<std::string> rowIDs;    // the table's IDs when found
  std::vector<std::string> entryIDs;  // the entries' IDs when found
  std::vector<const Mission*> rows;
};

// Adds 1 to every entry whose row is of `kind` and still below its target; for
// CreatedCat rows only those whose catLevel equals `catLevel`. Entries without a
// row are skipped. `rows` keeps each entry's row between calls. Returns how many
// entries changed.
int CountMissions(MissionDataList& progress, const MissionCollection& table, MissionRows& rows, MissionKind kind,
                  int catLevel = 0);

// The entry has reached its row's target.
bool IsMissionFinished(const MissionData& entry, const Mission& row);
// The entry can be claimed: at least one count, at its target, and not claimed yet.
bool CanClaimMission(const MissionData& entry, const Mission& row);

// Starts a daily entry again: logs "reset : <id>", progress 0, not claimed.
void ResetMission(MissionData& entry);

}  // namespace purrlox
