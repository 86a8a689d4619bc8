/*
 * Places the tutorial hand each time it is enabled; when no spot has both a cat and a basket,
 * placed stays false and the hand does not move.
 */
#include "game/onboarding/collect_gold_tutorial_hand.h"

#include "engine/engine.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/core/singletons.h"
#include "game/economy/basket.h"
#include "game/economy/fishing_spot_economy.h"

namespace purrlox {

void CollectGoldTutorialHand::OnEnable() {
  placed = false;
  for (Spot* spot : Singleton<SpotManager>::Instance(engine())->fishingSpots) {
    if (!spot->cat) continue;
    auto* economy = spot->gameObject().GetComponent<FishingSpotEconomy>();
    if (!economy || !economy->basket) continue;
    // A basket at (3, 2) puts the hand at (2, 2.2).
    position = economy->basket->transform().Position() - engine::Vec2{1, -0.2f};
    transform().SetPosition(position);
    placed = true;
    return;
  }
}

}  // namespace purrlox
