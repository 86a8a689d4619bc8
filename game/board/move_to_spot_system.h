// Seats a cat on a spot when MMAssignCatToSpotEvent is raised: frees the cat's
// old spot, seats it, slides it there and drops a dust puff in the garden.
#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/core/game_events.h"

namespace purrlox {

class MoveToSpotSystem : public engine::Component,
                         public engine::EventListener<MMAssignCatToSpotEvent>,
                         public engine::EventListener<SlideCameraEvent> {
 public:
  GameArea gameArea = GameArea::Yard;  // the area the camera shows

  void OnEnable() override;
  void OnDisable() override;
  void OnMMEvent(const MMAssignCatToSpotEvent& e) override;
  void OnMMEvent(const SlideCameraEvent& e) override { gameArea = e.area; }
};

// Where a seated cat sits relative to its spot.
engine::Vec2 SeatOffset(bool fishingSpot);

}  // namespace purrlox
