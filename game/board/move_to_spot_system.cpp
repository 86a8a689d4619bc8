/*
 * Performs a seating in two layers: the spots' own records change at once, while the cat's picture
 * slides after them for 0.1 s. The camera event only updates the area that decides whether dust
 * appears.
 */
#include "game/board/move_to_spot_system.h"

#include "engine/engine.h"
#include "game/board/cat.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/core/pooling_system.h"
#include "game/core/singletons.h"

namespace purrlox {

engine::Vec2 SeatOffset(bool fishingSpot) { return fishingSpot ? engine::Vec2(0.2f, 0.3f) : engine::Vec2(0, -0.2f); }

void MoveToSpotSystem::OnEnable() { SubscribeEvents<MMAssignCatToSpotEvent, SlideCameraEvent>(); }

void MoveToSpotSystem::OnDisable() { UnsubscribeAllEvents(); }

void MoveToSpotSystem::OnMMEvent(const MMAssignCatToSpotEvent& e) {
  if (!e.cat || !e.spot) return;
  Cat* cat = e.cat;
  Spot* spot = e.spot;
  // The old spot is looked up before AddCat, while the cat is still recorded there. For a cat
  // going home it is the same spot, and clearing it drops the level listener that AddCat adds
  // again.
  if (Spot* old = Singleton<SpotManager>::Instance(engine())->FindSpotByCat(cat)) old->ClearSpot();
  spot->AddCat(cat);
  engine::GameObject& catObject = cat->gameObject();
  engine::Vec2 offset = SeatOffset(spot->isFishingSpot);
  engine().tweens.Move(catObject, spot->transform().Position(), 0.1f).OnComplete([&catObject, offset] {
    // The slide ends on the spot's centre; the seat offset is local, so it relies on the spot
    // being the parent by then.
    catObject.transform.localPosition = offset;
  });
  if (gameArea == GameArea::Yard)
    if (auto* dust = Singleton<PoolingSystem>::Instance(engine())->CreateNewObjectInPool(PoolID::DropCat))
      dust->transform.SetPosition(spot->transform().Position() - engine::Vec2(0, 0.5f));
  catObject.SetParent(&spot->gameObject());
}

}  // namespace purrlox
