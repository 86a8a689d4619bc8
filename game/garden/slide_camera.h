// Moves the main camera between the two areas of the garden, the yard and the
// room, which lie side by side. Every move announces the area it goes to with
// SlideCameraEvent, raised as the move starts; the scene starts in the yard.
#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/core/game_events.h"

namespace purrlox {

class SlideCamera : public engine::Component {
 public:
  // The scene positions of the areas; the camera's x goes to theirs.
  engine::Vec2 room{10.8f, 0};
  engine::Vec2 yard{};
  float slideSeconds = 1;

  void OnDisable() override;

  // Reports the room button, slides the camera to the room and raises SlideCameraEvent(Room).
  void GotoRoom();
  // Slides the camera to the yard and raises SlideCameraEvent(Yard).
  void GotoYard();

 private:
  void Slide(float toX, GameArea area);
  engine::Tween slide;
};

}  // namespace purrlox
