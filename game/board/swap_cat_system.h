// Exchanges two cats of different levels (or two top-level cats) between their spots.
#pragma once
#include "engine/scene/component.h"
#include "game/core/game_events.h"

namespace purrlox {

class SwapCatSystem : public engine::Component, public engine::EventListener<MMSwapCatEvent> {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnMMEvent(const MMSwapCatEvent& e) override;
};

}  // namespace purrlox
