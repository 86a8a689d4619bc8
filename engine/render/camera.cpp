/*
 * Converts between screen pixels and world units with one scale for both axes, and registers the
 * enabled main camera with the engine.
 */
#include "engine/render/camera.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"

namespace engine {

void Camera::OnEnable() {
  if (isMain) engine().mainCamera = this;
}

void Camera::OnDisable() {
  // Another camera may have taken the place since, so only its own registration is cleared.
  if (engine().mainCamera == this) engine().mainCamera = nullptr;
}

float Camera::UnitsPerPixel() const {
  float h = engine().screenSize.y;
  // Size 5 on a 1000 pixel high screen gives 0.01; the fallback covers a zero height.
  return h > 0 ? orthographicSize * 2 / h : 1;
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
  Vec2 s = engine().screenSize;
  float u = UnitsPerPixel();
  Vec2 c = transform().Position();
  // y is subtracted because screen y grows downwards and world y upwards.
  return {c.x + (screen.x - s.x / 2) * u, c.y - (screen.y - s.y / 2) * u};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
  Vec2 s = engine().screenSize;
  float u = UnitsPerPixel();
  Vec2 c = transform().Position();
  return {s.x / 2 + (world.x - c.x) / u, s.y / 2 - (world.y - c.y) / u};
}

Rect Camera::ViewRect() const {
  Vec2 s = engine().screenSize;
  float u = UnitsPerPixel();
  Vec2 c = transform().Position();
  return {c.x - s.x * u / 2, c.y - s.y * u / 2, s.x * u, s.y * u};
}

}  // namespace engine
