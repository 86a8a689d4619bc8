// Binds an interface layer to the scene's camera: the layer's reference frame
// follows the camera's crop, so on every window shape one reference unit covers
// the same stretch of the world. Windows taller than the reference shape keep the
// reference width (as the camera keeps the design width), wider ones keep the
// reference height (as the camera keeps the design height). Put it on a root canvas.
#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/component_ref.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace purrlox {

class CameraSettingForCanvas : public engine::Component {
 public:
  void Awake() override;
  void LateUpdate() override;

  // The camera the layer is drawn for (the first one found in the scene), or null.
  engine::Camera* BoundCamera() const { return camera.get(); }
  // Matches the canvas's width or height to the current screen size.
  void Apply();

 private:
  engine::ComponentRef<engine::Camera> camera;
  engine::Vec2 appliedFor{};
};

}  // namespace purrlox
