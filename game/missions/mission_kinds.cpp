/*
 * Holds the rules that tie progress entries to table rows by ID. CountMissions asks MissionRows
 * for the row of each entry and raises the matching ones, while the finish, claim and reset rules
 * work on a single entry. MissionRows is the one piece with state: it copies the IDs it matched
 * and searches again when they differ.
 */
#include "game/missions/mission_kinds.h"

#include "engine/core/log.h"

namespace purrlox {

const char* MissionKindName(MissionKind kind) {
  switch (kind) {
    case MissionKind::Merge: return "MergeMission";
    case MissionKind::CollectFish: return "CollectFishMission";
    case MissionKind::BoostSpeed: return "BoostSpeedMission";
    case MissionKind::WatchAd: return "WatchAdMission";
    case MissionKind::CreatedCat: return "CreatedCatMission";
    case MissionKind::Online: return "OnlineMission";
  }
  return "Mission";
}

bool IsOnlineMissionID(const std::string& missionID) { return missionID.find("online") != std::string::npos; }

const Mission* FindMission(const MissionCollection& table, const std::string& missionID) {
  for (const Mission& m : table.list)
    if (m.ID == missionID) return &m;
  return nullptr;
}

bool MissionRows::Holds(const MissionDataList& progress, const MissionCollection& t) const {
  // The sizes are compared first, so the loops below can index both lists. The storage address
  // matters too: equal IDs in a moved table would still leave the kept pointers dangling.
  if (table != &t || tableData != t.list.data() || rowIDs.size() != t.list.size() ||
      entryIDs.size() != progress.list.size())
    return false;
  for (size_t i = 0; i < rowIDs.size(); ++i)
    if (t.list[i].ID != rowIDs[i]) return false;
  for (size_t i = 0; i < entryIDs.size(); ++i)
    if (progress.list[i].missionID != entryIDs[i]) return false;
  return true;
}

// The reference stays good until the next call that rebuilds, and the pointers in it lead into the
// table's own storage, so use both at once and do not keep them.
const std::vector<const Mission*>& MissionRows::Of(const MissionDataList& progress, const MissionCollection& t) {
  if (Holds(progress, t)) return rows;
  table = &t;
  tableData = t.list.data();
  rowIDs.clear();
  for (const Mission& m : t.list) rowIDs.push_back(m.ID);
  entryIDs.clear();
  rows.clear();
  for (const MissionData& entry : progress.list) {
    entryIDs.push_back(entry.missionID);
    // A null is stored as well, which keeps rows and entries index for index.
    rows.push_back(FindMission(t, entry.missionID));
  }
  return rows;
}

int CountMissions(MissionDataList& progress, const MissionCollection& table, MissionRows& rows, MissionKind kind,
                  int catLevel) {
  const std::vector<const Mission*>& rowOf = rows.Of(progress, table);
  int changed = 0;
  for (size_t i = 0; i < progress.list.size(); ++i) {
    MissionData& entry = progress.list[i];
    const Mission* row = rowOf[i];
    if (!row || row->kind != kind) continue;
    if (kind == MissionKind::CreatedCat && row->catLevel != catLevel) continue;
    // Progress stops at the target: with a target of 5, a count moves 4 to 5 and the next one
    // changes nothing.
    if (entry.process < row->target) {
      ++entry.process;
      ++changed;
    }
  }
  return changed;
}

bool IsMissionFinished(const MissionData& entry, const Mission& row) { return entry.process >= row.target; }

bool CanClaimMission(const MissionData& entry, const Mission& row) {
  return entry.process >= 1 && IsMissionFinished(entry, row) && !entry.isClaimed;
}

void ResetMission(MissionData& entry) {
  engine::Debug::Log("reset : " + entry.missionID);
  entry.process = 0;
  entry.isClaimed = false;
}

}  // namespace purrlox
