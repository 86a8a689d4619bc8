// The board's spots: which are shown (unlocked), the searches over them in board
// order, and unlocking further spots. It also gives the save point the occupied
// spots, from which the saved board is rebuilt.
#pragma once
#include <vector>

#include "engine/scene/component.h"
#include "game/core/service_center.h"

namespace purrlox {

class Cat;
class Spot;
class PlayerData;

class SpotManager : public engine::Component, public IBoardSnapshot {
 public:
  std::vector<Spot*> spots;  // board order: the saved list's order and every search's
  std::vector<Spot*> fishingSpots;
  std::vector<Spot*> preDefineFishingSpot;
  std::vector<Spot*> orderUnlockFishing;  // still to unlock, in unlock order
  PlayerData* playerData = nullptr;

  void OnEnable() override;
  void Start() override;

  // Shown, empty normal spots in board order: where new cats are placed.
  std::vector<Spot*> FindEmptySpots() const;
  // The first spot in board order lying less than 1.5 from the cat, shown or not; null when none.
  Spot* FindNearestSpot(const Cat* cat) const;
  Spot* FindSpotByCat(const Cat* cat) const;
  // The first spot in board order with this ID, or null.
  Spot* FindSpotByID(int id) const;
  // Shows the first hidden normal spot and records it as unlocked.
  void UnlockNormalSpot();
  // Shows the next fishing spot of the unlock order and records it.
  void UnlockFishingSpot();
  // Shows the fishing spot `ID` if it is still waiting in the unlock order.
  void UnlockFishingSpot(int ID);
  // Forgets every spot's waiting cat (without hiding it).
  void RemoveAllDummys();

  bool HasSpotList() const override { return !spots.empty(); }
  void AppendOccupiedSpots(std::vector<SpotData>& out) const override;
  bool IsSavedBoardPlaced() const override { return savedBoardPlaced; }
  // Set by the garden's setup once the saved cats are on their spots.
  bool savedBoardPlaced = false;

 private:
  PlayerData* Player();
  std::vector<int>& Unlocked();
  std::vector<int> unlockedWithoutRecord;  // a scene without a player record still unlocks
};

}  // namespace purrlox
