/*
 * Turns game events and time spent online into mission progress and keeps the badge in step after
 * each event. An event handler passes its kind to Count, which works on the shared progress record
 * and table, and then NotifyCheck scans the entries for something to claim. Online missions take
 * another path: a coroutine started by Start raises them directly. The data pointers are fetched
 * once and kept, and the cached rows serve both counting and the badge.
 */
#include "game/missions/mission_manager.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "game/board/cat.h"
#include "game/config/tables.h"
#include "game/core/service_center.h"
#include "game/missions/mission_kinds.h"
#include "game/persistence/data_key.h"
#include "game/persistence/data_service.h"
#include "game/persistence/mission_data.h"
#include "game/persistence/save_data.h"

namespace purrlox {

void MissionManager::Awake() { engine::CheckParts(*this, "MissionManager", {{"notifyIcon", parts.notifyIcon}}); }

void MissionManager::OnEnable() {
  // OnDisable has to name the same events, so a type added here must be added there too.
  SubscribeEvents<MMFinishMergeCatEvent, WatchAdsEvent, MMOpenEggEvent, Usex2Event, CollectFishEvent>();
}

void MissionManager::OnDisable() {
  UnsubscribeEvents<MMFinishMergeCatEvent, WatchAdsEvent, MMOpenEggEvent, Usex2Event, CollectFishEvent>();
}

void MissionManager::FetchData() {
  auto* data = GetService<DataService>(*this);
  if (!data) return;
  if (!missionData) missionData = data->GetSingleData<MissionDataList>(DataKey::MISSION_DATA);
  if (!missionCollection) missionCollection = data->GetSingleData<MissionCollection>(DataKey::MiSSION_COLLECTION);
}

void MissionManager::Start() {
  FetchData();
  if (!missionData || !missionCollection) {
    engine::Debug::LogWarning("missions: no progress record or mission table");
    return;
  }
  // Done before the online loop starts, so a daily online mission begins the new day from 0.
  // Entries of other types keep their progress.
  if (SaveData::IsDifferenceDay(engine())) {
    engine::Debug::Log("is diff day");
    for (MissionData& entry : missionData->list)
      if (entry.missionType == static_cast<int>(MissionType::Daily)) ResetMission(entry);
  }
  BuildOnlineMissions();
  StartCoroutine("OnlineMissionCheck", OnlineMissionCheck());
}

void MissionManager::BuildOnlineMissions() {
  onlineMissions.clear();
  for (std::size_t i = 0; i < missionData->list.size(); ++i) {
    const Mission* row = FindMission(*missionCollection, missionData->list[i].missionID);
    // The index gives direct access to the entry, and the ID lets the loop notice when that index
    // no longer holds the same mission.
    if (row && row->kind == MissionKind::Online) onlineMissions.emplace_back(i, row->ID);
  }
}

engine::Routine MissionManager::OnlineMissionCheck() {
  while (true) {
    if (missionData && missionCollection) {
      // A replaced progress list (a cloud restore) no longer matches the pairs: they are rebuilt.
      bool stale = false;
      // The range test comes before the ID test, so a shorter list is never read past its end.
      for (auto& [index, id] : onlineMissions)
        stale = stale || index >= missionData->list.size() || missionData->list[index].missionID != id;
      if (stale) BuildOnlineMissions();
      for (auto& [index, id] : onlineMissions) {
        const Mission* row = FindMission(*missionCollection, id);
        MissionData& entry = missionData->list[index];
        // One step per pass makes process a count of seconds: a target of 600 takes about ten
        // minutes.
        if (row && entry.process < row->target) ++entry.process;
      }
    }
    co_await engine::Wait(1.0);
  }
}

void MissionManager::Count(MissionKind kind, int catLevel) {
  // Events are subscribed in OnEnable and can arrive before Start has fetched the data, so a
  // missing pointer is looked up again here.
  if (!missionData || !missionCollection) FetchData();
  if (!missionData || !missionCollection) return;
  CountMissions(*missionData, *missionCollection, rows, kind, catLevel);
}

void MissionManager::MergeMissionCheck() { Count(MissionKind::Merge); }
void MissionManager::WatchAdMissionCheck() { Count(MissionKind::WatchAd); }
void MissionManager::BoostSpeedMissionCheck() { Count(MissionKind::BoostSpeed); }
void MissionManager::CollectFishMissionCheck() { Count(MissionKind::CollectFish); }

void MissionManager::CreatedCatMissionCheck(const Cat* cat) {
  if (cat) Count(MissionKind::CreatedCat, cat->level);
}

void MissionManager::NotifyCheck() {
  // Set once: hiding and showing it again would change the interface's shape on every count.
  bool claimable = false;
  if (missionData && missionCollection) {
    // Holds one slot per entry of the same list, null where the table has no row, so i is valid
    // for both.
    const std::vector<const Mission*>& rowOf = rows.Of(*missionData, *missionCollection);
    for (size_t i = 0; i < rowOf.size(); ++i) {
      const MissionData& entry = missionData->list[i];
      if (rowOf[i] && !entry.isClaimed && entry.process >= rowOf[i]->target) claimable = true;
    }
  }
  parts.notifyIcon->SetActive(claimable);
}

void MissionManager::OnMMEvent(const MMFinishMergeCatEvent& e) {
  // One merge can count twice: a new cat of level 5 advances the Merge rows and also the
  // CreatedCat rows whose catLevel is 5. The badge is checked last, so it sees both.
  MergeMissionCheck();
  CreatedCatMissionCheck(e.newCat);
  NotifyCheck();
}

void MissionManager::OnMMEvent(const WatchAdsEvent&) {
  WatchAdMissionCheck();
  NotifyCheck();
}

void MissionManager::OnMMEvent(const MMOpenEggEvent& e) {
  CreatedCatMissionCheck(e.cat);
  NotifyCheck();
}

void MissionManager::OnMMEvent(const Usex2Event&) {
  BoostSpeedMissionCheck();
  NotifyCheck();
}

void MissionManager::OnMMEvent(const CollectFishEvent&) {
  CollectFishMissionCheck();
  NotifyCheck();
}

}  // namespace purrlox
