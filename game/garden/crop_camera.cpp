#include "game/garden/crop_camera.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"

namespace purrlox {

float CropCamera::FittedSize(float designSize, float standardWidth, float standardHeigh, engine::Vec2 screen) {
  if (screen.x <= 0 || screen.y <= 0 || standardHeigh <= 0) return designSize;
  const float aspect = screen.x / screen.y;
  const float widthKept = standardWidth / standardHeigh * designSize / aspect;
  // On windows wider than the design the width formula would cut the board's top
  // and bottom off; there the design height is kept instead.
  return std::max(designSize, widthKept);
}

void CropCamera::Awake() {
  if (!engine::CheckParts(*this, "CropCamera", {{"camera", parts.camera}})) return;
  designSize = parts.camera->orthographicSize;
  Apply();
}

void CropCamera::LateUpdate() {
  if (engine().screenSize != appliedFor) Apply();
}

void CropCamera::Apply() {
  appliedFor = engine().screenSize;
  parts.camera->orthographicSize = FittedSize(designSize, standardWidth, standardHeigh, appliedFor);
}

}  // namespace purrlox
