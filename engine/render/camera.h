// The orthographic camera: what part of the world the screen shows. Its object's
// position is the centre of the view; `orthographicSize` is half the view's height
// in world units. Screen points are pixels with the origin at the top-left.
#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor = Color::Hex(0x9BD67A);
  // Full-screen brightness filter, 1 = unchanged, 0 = black.
  float brightness = 1;
  bool isMain = true;

  void OnEnable() override;
  void OnDisable() override;

  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec2 world) const;
  // World units per screen pixel.
  float UnitsPerPixel() const;
  // Visible world rectangle.
  Rect ViewRect() const;
};

}  // namespace engine
