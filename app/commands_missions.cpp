// The missions' part of the dump: every progress entry with its row's kind,
// family, target, whether it is done and claimed, and whether the badge shows.
#include <nlohmann/json.hpp>

#include "app/commands.h"
#include "app/game.h"
#include "engine/engine.h"
#include "game/config/tables.h"
#include "game/core/service_center.h"
#include "game/missions/mission_kinds.h"
#include "game/missions/mission_manager.h"
#include "game/persistence/data_key.h"
#include "game/persistence/data_service.h"
#include "game/persistence/mission_data.h"

namespace purrlox {
using nlohmann::ordered_json;

namespace {
// Joins each saved progress entry with its row in the mission table. The saved list leads: a row
// without an entry does not appear, and without a progress record the array is empty.
void DumpMissions(Game& g, ordered_json& j) {
  ordered_json missions = ordered_json::array();
  auto* sc = ServiceCenter::instance(g.engine());
  auto* store = sc ? sc->GetService<DataService>() : nullptr;
  auto* progress = store ? store->GetSingleData<MissionDataList>(DataKey::MISSION_DATA) : nullptr;
  auto* table = store ? store->GetSingleData<MissionCollection>(DataKey::MiSSION_COLLECTION) : nullptr;
  if (progress)
    for (const MissionData& entry : progress->list) {
      // An entry whose ID is not in the table is still listed, with a null "kind" and "target" and
      // "done" false, while its progress and claimed flag come from the save.
      const Mission* row = table ? FindMission(*table, entry.missionID) : nullptr;
      missions.push_back({{"id", entry.missionID},
                          {"kind", row ? ordered_json(MissionKindName(row->kind)) : ordered_json(nullptr)},
                          {"daily", entry.missionType == static_cast<int>(MissionType::Daily)},
                          {"progress", entry.process},
                          {"target", row ? ordered_json(row->target) : ordered_json(nullptr)},
                          {"done", row && IsMissionFinished(entry, *row)},
                          {"claimed", entry.isClaimed}});
    }
  // Replaces the empty array that DumpLine put under this key, which keeps its place in the line.
  j["missions"] = std::move(missions);
  auto* manager = g.engine().scene.FindObjectOfType<MissionManager>();
  // The icon is read only when a manager exists and is enabled. activeInHierarchy also takes the
  // parents into account, so a hidden panel makes the badge count as not shown.
  j["missionBadge"] = manager && manager->enabled() && manager->parts.notifyIcon->activeInHierarchy();
}
}  // namespace

void RegisterMissionCommands() { DumpParts().push_back(DumpMissions); }

}  // namespace purrlox
