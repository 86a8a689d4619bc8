/*
 * Joins two cats in two stages: MergeAction locks both with isMerging and starts the animation,
 * and FinishMerge changes the board once it completes. The lock keeps a second merge from taking
 * either cat while both still occupy their spots. The result leaves as events, with the reseating
 * raised before the finish.
 */
#include "game/board/merge_system.h"

#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/board/cat.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/core/pooling_system.h"
#include "game/core/singletons.h"
#include "game/persistence/save_data.h"
#include "game/social/facebook_tracking.h"
#include "game/core/sound_controller.h"

namespace purrlox {

void MergeSystem::OnEnable() { SubscribeEvents<MMMergeCatEvent>(); }

void MergeSystem::OnDisable() { UnsubscribeAllEvents(); }

// Levels are not compared here; MoveSystem does that before raising the event, and another caller
// has to do the same.
void MergeSystem::MergeAction(Cat* cat1, Cat* cat2) {
  if (!cat1 || !cat2 || cat1 == cat2) return;
  if (cat1->isMerging || cat2->isMerging) {
    engine::Debug::LogWarning("merge refused: a cat is already merging");
    return;
  }
  cat1->isMerging = cat2->isMerging = true;
  auto& tweens = engine().tweens;
  engine::GameObject& o1 = cat1->gameObject();
  engine::GameObject& o2 = cat2->gameObject();
  engine::Vec2 p = o2.transform.Position();
  // Both cats stay on their spots until the animation ends.
  engine::Tween seq = tweens.Sequence();
  // Append starts a new step and Join runs beside it. With the staying cat at x = 3, the cats part
  // to 2 and 4, then meet at 3.
  seq.Append(tweens.Move(o1, {p.x - 1, p.y}, 0.25f));
  seq.Join(tweens.Move(o2, {p.x + 1, p.y}, 0.25f));
  seq.Append(tweens.Move(o1, p, 0.1f));
  seq.Join(tweens.Move(o2, p, 0.1f));
  // Either cat may be destroyed during the animation, so the raw pointers are used only after the
  // weak references prove their objects alive.
  std::weak_ptr<engine::GameObject> r1 = o1.Ref(), r2 = o2.Ref();
  seq.OnComplete([this, cat1, cat2, r1, r2, self = gameObject().Ref()] {
    // A surviving cat is unlocked before the early return; otherwise it would refuse every later
    // merge.
    if (!r1.expired()) cat1->isMerging = false;
    if (!r2.expired()) cat2->isMerging = false;
    if (self.expired() || r1.expired() || r2.expired()) return;
    FinishMerge(cat1, cat2);
  });
}

void MergeSystem::FinishMerge(Cat* cat1, Cat* cat2) {
  engine::Engine& e = engine();
  auto* manager = Singleton<SpotManager>::Instance(e);
  auto* pools = Singleton<PoolingSystem>::Instance(e);
  // The upgrade comes first because the unlock test below needs the new level: two cats of level 5
  // make a 6, which is new if the highest was 5.
  cat2->UpgradeLevel();
  if (Spot* from = manager->FindSpotByCat(cat1)) from->ClearSpot();
  cat1->gameObject().SetParent(&pools->gameObject());
  cat1->gameObject().SetActive(false);
  if (cat2->level > SaveData::HighestCatUnlock(e)) {
    SaveData::UnlockNewCat(e);
    Raise(MMUnlockCatEvent(cat2->level));
    FacebookTracking::SendEvent(engine(), FacebookTracking::UNLOCK_C + std::to_string(cat2->level));
  }
  if (auto* effect = pools->CreateNewObjectInPool(PoolID::MergeCat)) effect->transform.SetPosition(cat2->transform().Position());
  if (auto* sound = SoundController::instance(engine())) sound->PlaySFX(CONSTANCE_STRING::MERGE_SOUND);
  // The cat is assigned to the spot it already holds, which runs the full seating again and
  // settles it after the animation.
  Raise(MMAssignCatToSpotEvent(cat2, manager->FindSpotByCat(cat2)));
  Raise(MMFinishMergeCatEvent(cat2));
}

}  // namespace purrlox
