/*
 * Chooses whether a canvas scales by width or by height, when it wakes and again whenever the
 * screen size differs from the last one applied.
 */
#include "game/garden/camera_setting_for_canvas.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace purrlox {

void CameraSettingForCanvas::Awake() {
  if (!gameObject().GetComponent<engine::Canvas>()) return;
  camera = engine().scene.FindObjectOfType<engine::Camera>();
  Apply();
}

void CameraSettingForCanvas::LateUpdate() {
  if (engine().screenSize != appliedFor) Apply();
}

void CameraSettingForCanvas::Apply() {
  appliedFor = engine().screenSize;
  auto* canvas = gameObject().GetComponent<engine::Canvas>();
  if (!canvas || !camera || appliedFor.x <= 0 || appliedFor.y <= 0) return;
  const engine::Vec2 ref = canvas->referenceResolution;
  if (ref.x <= 0 || ref.y <= 0) return;
  // With a 1080 x 1920 reference (0.5625), a 1080 x 2400 screen has 0.45 and keeps the width (0);
  // a 1440 x 1920 screen has 0.75 and keeps the height (1).
  canvas->matchWidthOrHeight = appliedFor.x / appliedFor.y > ref.x / ref.y ? 1.0f : 0.0f;
}

}  // namespace purrlox
