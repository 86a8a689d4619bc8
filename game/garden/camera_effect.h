// Dims the picture while the player drags a cat: the camera's brightness falls
// from 1 to 0.35 over eleven frames once a drag starts, and is back at 1 at once
// when the cat is dropped, merged or seated. The interface stays bright.
#pragma once
#include "engine/scene/component.h"
#include "game/core/game_events.h"

namespace engine {
class Camera;
}

namespace purrlox {

class CameraEffect : public engine::Component,
                     public engine::EventListener<MMFinishMoveCatEvent>,
                     public engine::EventListener<MMMergeCatEvent>,
                     public engine::EventListener<MMMoveCatEvent>,
                     public engine::EventListener<MMAssignCatToSpotEvent> {
 public:
  static constexpr float kDimStep = 0.06f;  // brightness lost per frame
  static constexpr float kDimmed = 0.35f;   // where the dimming stops

  // The camera whose full-screen brightness filter is driven, wired by its builder
  // and checked when the component wakes.
  struct Parts {
    engine::Camera* cameraEffect = nullptr;
  };
  Parts parts;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnMMEvent(const MMMoveCatEvent&) override;
  void OnMMEvent(const MMFinishMoveCatEvent&) override { Restore(); }
  void OnMMEvent(const MMMergeCatEvent&) override { Restore(); }
  void OnMMEvent(const MMAssignCatToSpotEvent&) override { Restore(); }

  // Full brightness at once; a running dimming stops.
  void Restore();

 private:
  engine::Routine Dim();
};

}  // namespace purrlox
