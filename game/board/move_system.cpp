/*
 * Turns press, drag and release on a cat into one board action. The press records place and time,
 * the drag moves the object, and the release judges where the cat ended up. The cat's spot keeps
 * holding it during the drag, which is how SendHome finds the way back. Most outcomes are raised
 * as events, but recycling is carried out directly from OnPointerUp.
 */
#include "game/board/move_system.h"

#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "game/board/cat.h"
#include "game/config/cat_data_collection.h"
#include "game/board/cat_graphic.h"
#include "game/board/recycle.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/core/game_events.h"
#include "game/core/singletons.h"
#include "game/persistence/save_data.h"
#include "game/core/sound_controller.h"

namespace purrlox {

void MoveSystem::Awake() {
  engine::CheckParts(*this, "MoveSystem", {{"movingCat", parts.movingCat}, {"recycle", parts.recycle}});
}

bool MoveSystem::IsPointerOverUIObject() const { return engine().input.IsPointerOverUI(engine().input.PointerScreen()); }

void MoveSystem::OnPointerDown(const engine::PointerEvent& e) {
  Cat* movingCat = parts.movingCat;
  if (movingCat->catGraphic) movingCat->catGraphic->ShowName();
  if (!canMove || IsPointerOverUIObject()) return;
  touchTime = static_cast<float>(engine().time.time);
  touchPosition = e.worldPosition;
}

void MoveSystem::OnDrag(const engine::PointerEvent& e) {
  Cat* movingCat = parts.movingCat;
  if (!canMove || movingCat->isEgg || movingCat->isMerging || IsPointerOverUIObject()) return;
  // The distance is measured from the press point, not from the last position: a pointer 0.2 away
  // leaves the cat still, while 0.3 away moves it.
  if (engine::Vec2::Distance(e.worldPosition, touchPosition) < deadZone) return;
  // The flag limits the pick-up event to one per drag, though this method runs for each pointer
  // move.
  if (!isMoving) {
    isMoving = true;
    Raise(MMMoveCatEvent(movingCat));
  }
  transform().SetPosition(e.worldPosition);
}

// Going home is an ordinary assignment to the spot the cat still holds. A cat without a spot
// raises nothing and stays where it is.
void MoveSystem::SendHome() {
  Spot* home = Singleton<SpotManager>::Instance(engine())->FindSpotByCat(parts.movingCat);
  if (home) Raise(MMAssignCatToSpotEvent(parts.movingCat, home));
}

void MoveSystem::Finish() { Raise(MMFinishMoveCatEvent()); }

void MoveSystem::OnPointerUp(const engine::PointerEvent& e) {
  // Cleared ahead of every early return, so that the next drag raises its pick-up event again.
  isMoving = false;
  if (!canMove) return;
  Cat* movingCat = parts.movingCat;
  Recycle* recycle = parts.recycle;
  if (movingCat->catGraphic) movingCat->catGraphic->HideName();
  // A cat locked in a merge was never picked up: its release changes nothing.
  if (movingCat->isMerging) return;
  bool overUI = IsPointerOverUIObject();
  if (!overUI)
    if (auto* sound = SoundController::instance(engine())) sound->PlayRandomMeow();

  float held = static_cast<float>(engine().time.time) - touchTime;
  // Both limits must hold: 0.1 units after 0.2 s is a tap and ends here, while 0.1 units after 0.4
  // s is handled as a drop.
  if (engine::Vec2::Distance(e.worldPosition, touchPosition) < tapDistance && held <= tapTime) return;

  Cat* cat = movingCat;
  auto* manager = Singleton<SpotManager>::Instance(engine());
  engine::Vec2 at = transform().Position();
  // Measured from the cat, not the pointer, and tested before the interface check, so the crate
  // wins when both apply.
  if (engine::Vec2::Distance(at, recycle->transform().Position()) < recycleDistance) {
    if (SaveData::IsTutorialDone(engine(), 2)) {
      // DestroyCat does not touch the spot, which would otherwise go on holding a cat that is back
      // in the pool.
      if (Spot* home = manager->FindSpotByCat(cat)) home->ClearSpot();
      recycle->DestroyCat(cat);
    } else {
      SendHome();
    }
    Finish();
    return;
  }
  if (overUI) {
    SendHome();
    Finish();
    return;
  }
  Spot* spot = manager->FindNearestSpot(cat);
  if (!spot || !spot->IsShown()) {
    SendHome();
    return;
  }
  if (Cat* other = spot->cat) {
    bool noEgg = !cat->isEgg && !other->isEgg;
    // Two cats of the highest level cannot merge any further, so they swap. Below that, a 3
    // dropped on a 5 swaps and a 4 on a 4 merges. The swap test stands first to keep a top pair
    // from reaching the merge branch.
    bool top = cat->level == CatDataCollection::catTotal && other->level == CatDataCollection::catTotal;
    // `other != cat`: a top-level cat dropped back on its own spot goes home rather than swapping with itself.
    if (other->isMerging)
      SendHome();
    else if (noEgg && other != cat && ((cat->level != other->level && cat->level > 0) || top))
      Raise(MMSwapCatEvent(cat, other));
    else if (noEgg && cat->level == other->level && other != cat)
      Raise(MMMergeCatEvent(cat, other));
    else
      SendHome();
    Finish();
    return;
  }
  // An egg may move to a free normal spot but never to a fishing spot.
  if (spot->isFishingSpot && cat->isEgg)
    SendHome();
  else
    Raise(MMAssignCatToSpotEvent(cat, spot));
  Finish();
}

}  // namespace purrlox
