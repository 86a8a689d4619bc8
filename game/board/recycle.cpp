/*
 * Reacts to the drag's events by scaling the target up and back, and takes a discarded cat off the
 * board by parking it, inactive, under the pooling object.
 */
#include "game/board/recycle.h"

#include "engine/engine.h"
#include "game/board/cat.h"
#include "game/core/pooling_system.h"
#include "game/core/singletons.h"

namespace purrlox {

void Recycle::OnEnable() { SubscribeEvents<MMMoveCatEvent, MMAssignCatToSpotEvent, MMFinishMoveCatEvent>(); }

void Recycle::OnDisable() { UnsubscribeAllEvents(); }

void Recycle::OnMMEvent(const MMMoveCatEvent&) { grow = engine().tweens.Scale(gameObject(), {1.5f, 1.5f}, 0.5f); }

void Recycle::ResetScale() {
  // The growth takes 0.5 s and may still be running; left alive, it would overwrite the scale set
  // next.
  grow.Kill();
  transform().localScale = {1, 1};
}

void Recycle::DestroyCat(Cat* cat) {
  if (!cat) return;
  auto* pools = Singleton<PoolingSystem>::Instance(engine());
  cat->gameObject().SetParent(&pools->gameObject());
  cat->gameObject().SetActive(false);
  if (auto* effect = pools->CreateNewObjectInPool(PoolID::UnlockCat)) effect->transform.SetPosition(transform().Position());
}

}  // namespace purrlox
