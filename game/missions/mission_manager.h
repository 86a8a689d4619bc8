// The mission tracker of the garden: counts the player's merges, collected
// baskets, x2 boosts, watched videos, cats obtained and seconds of play into the
// mission progress record, starts the daily missions again on a new calendar
// day, and shows the badge on the mission button while a reward waits.
// It owns neither the table nor the progress: both live in the data store.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "game/config/tables.h"
#include "game/core/game_events.h"
#include "game/missions/mission_kinds.h"

namespace engine {
class GameObject;
}

namespace purrlox {

class Cat;
class MissionDataList;

class MissionManager : public engine::Component,
                       public engine::EventListener<MMFinishMergeCatEvent>,
                       public engine::EventListener<WatchAdsEvent>,
                       public engine::EventListener<MMOpenEggEvent>,
                       public engine::EventListener<Usex2Event>,
                       public engine::EventListener<CollectFishEvent> {
 public:
  // Wired by the missions' builder and checked when the tracker wakes.
  struct Parts {
    engine::GameObject* notifyIcon = nullptr;  // the badge on the main screen's mission button
  };
  Parts parts;
  MissionDataList* missionData = nullptr;
  const MissionCollection* missionCollection = nullptr;
  // The progress entries of online rows, built at start: the entry's index in
  // missionData->list and its row's ID (rows are looked up by ID, so nothing dangles).
  std::vector<std::pair<std::size_t, std::string>> onlineMissions;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void OnMMEvent(const MMFinishMergeCatEvent& e) override;
  void OnMMEvent(const WatchAdsEvent&) override;
  void OnMMEvent(const MMOpenEggEvent& e) override;
  void OnMMEvent(const Usex2Event&) override;
  void OnMMEvent(const CollectFishEvent&) override;

  void MergeMissionCheck();
  void WatchAdMissionCheck();
  void BoostSpeedMissionCheck();
  void CollectFishMissionCheck();
  // Counts `cat` for the created-cat missions of its level (null counts nothing).
  void CreatedCatMissionCheck(const Cat* cat);
  // Shows the badge when any entry with a row is complete and not claimed, else hides it.
  void NotifyCheck();

 private:
  void FetchData();
  void BuildOnlineMissions();
  // One pass a second for as long as the tracker lives; the first pass at once.
  engine::Routine OnlineMissionCheck();
  void Count(MissionKind kind, int catLevel = 0);
  MissionRows rows;  // each entry's row, for the counts and the badge
};

}  // namespace purrlox
