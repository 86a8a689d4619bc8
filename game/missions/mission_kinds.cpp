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

int CountMissions(MissionDataList& progress, const MissionCollection& table, MissionKind kind, int catLevel) {
  int changed = 0;
  for (MissionData& entry : progress.list) {
    const Mission* row = FindMission(table, entry.missionID);
    if (!row || row->kind != kind) continue;
    if (kind == MissionKind::CreatedCat && row->catLevel != catLevel) continue;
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
