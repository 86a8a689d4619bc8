/*
 * Answers a swap event by exchanging which spot holds which cat, then sliding both cats to their
 * new seats. The spots change hands at once, while the movement follows in a short tween.
 */
#include "game/board/swap_cat_system.h"

#include "engine/engine.h"
#include "game/board/cat.h"
#include "game/board/move_to_spot_system.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/core/singletons.h"

namespace purrlox {

namespace {
void SlideTo(engine::Engine& e, Cat* cat, Spot* spot) {
  engine::GameObject& o = cat->gameObject();
  engine::Vec2 offset = SeatOffset(spot->isFishingSpot);
  // The offset is relative to the new parent, so it is applied once the slide to the spot's
  // position has ended.
  e.tweens.Move(o, spot->transform().Position(), 0.05f).OnComplete([&o, offset] { o.transform.localPosition = offset; });
  o.SetParent(&spot->gameObject());
}
}  // namespace

void SwapCatSystem::OnEnable() { SubscribeEvents<MMSwapCatEvent>(); }

void SwapCatSystem::OnDisable() { UnsubscribeAllEvents(); }

void SwapCatSystem::OnMMEvent(const MMSwapCatEvent& e) {
  if (!e.cat1 || !e.cat2 || e.cat1->isMerging || e.cat2->isMerging) return;
  auto* manager = Singleton<SpotManager>::Instance(engine());
  // Both spots are found before either changes, because the search goes by the cat a spot
  // currently holds.
  Spot* a = manager->FindSpotByCat(e.cat1);
  Spot* b = manager->FindSpotByCat(e.cat2);
  if (!a || !b) return;
  b->ClearSpot();
  b->AddCat(e.cat1);
  a->ClearSpot();
  a->AddCat(e.cat2);
  SlideTo(engine(), e.cat1, b);
  SlideTo(engine(), e.cat2, a);
}

}  // namespace purrlox
