// Fits the main camera to the window: the design width stays visible on every
// window shape. Taller windows see more above and below; wider windows keep the
// whole design height and see more at the sides (the background covers them).
#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
}

namespace purrlox {

class CropCamera : public engine::Component {
 public:
  // The design screen shape, in any unit (the scene sets 1080 x 1920).
  float standardWidth = 1024;
  float standardHeigh = 768;
  // The camera it fits, wired by its builder and checked when the component wakes.
  struct Parts {
    engine::Camera* camera = nullptr;
  };
  Parts parts;

  void Awake() override;
  void LateUpdate() override;

  // Sets the camera's size for the current screen size from the size the scene gave it.
  void Apply();
  // The half height that keeps `standardWidth` / `standardHeigh` of a design half height
  // `designSize` visible on a screen of `screen` pixels, and never less than `designSize`.
  static float FittedSize(float designSize, float standardWidth, float standardHeigh, engine::Vec2 screen);

 private:
  float designSize = 0;  // the orthographic size set in the scene
  engine::Vec2 appliedFor{};
};

}  // namespace purrlox
