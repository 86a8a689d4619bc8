// Merges two cats of the same level: a 0.35 s animation pulls them apart and
// together, then the staying cat goes up a level and the dragged one returns to
// its pool. A new highest level is raised as MMUnlockCatEvent.
#pragma once
#include "engine/scene/component.h"
#include "game/core/game_events.h"

namespace purrlox {

class Cat;

class MergeSystem : public engine::Component, public engine::EventListener<MMMergeCatEvent> {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnMMEvent(const MMMergeCatEvent& e) override { MergeAction(e.cat1, e.cat2); }

  // Merges `cat1` (the dragged cat) into `cat2` (the cat that stays).
  void MergeCat(Cat* cat1, Cat* cat2) { MergeAction(cat1, cat2); }
  void MergeAction(Cat* cat1, Cat* cat2);

 private:
  void FinishMerge(Cat* cat1, Cat* cat2);
};

}  // namespace purrlox
