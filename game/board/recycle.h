// The recycle target: throws a dropped cat away (back to the cat pool) and grows
// while a cat is being dragged, so the player sees where to drop it.
#pragma once
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/core/game_events.h"

namespace purrlox {

class Cat;

class Recycle : public engine::Component,
                public engine::EventListener<MMMoveCatEvent>,
                public engine::EventListener<MMAssignCatToSpotEvent>,
                public engine::EventListener<MMFinishMoveCatEvent> {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnMMEvent(const MMMoveCatEvent&) override;
  void OnMMEvent(const MMAssignCatToSpotEvent&) override { ResetScale(); }
  void OnMMEvent(const MMFinishMoveCatEvent&) override { ResetScale(); }

  // Returns `cat` to its pool with a sparkle at the target; the caller empties its spot first.
  void DestroyCat(Cat* cat);

 private:
  void ResetScale();
  engine::Tween grow;
};

}  // namespace purrlox
