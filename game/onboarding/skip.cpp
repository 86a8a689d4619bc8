/*
 * Turns time into gold: at an average of 2, the default 300 adds 600.
 */
#include "game/onboarding/skip.h"

#include "game/core/singletons.h"
#include "game/economy/gold_controller.h"

namespace purrlox {

void Skip::SkipTime() {
  auto* gold = Singleton<GoldController>::Instance(engine());
  gold->AddGold(gold->CalculateGoldAvg() * timeToSkip);
}

}  // namespace purrlox
