#include "engine/ui/image.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_size.h"

namespace engine {

float Image::FillFraction() const { return type == ImageType::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f; }

Rect Image::FilledRect(Rect r) const {
  if (type != ImageType::Filled || fillMethod == FillMethod::Radial360) return r;
  float f = FillFraction();
  if (fillMethod == FillMethod::Horizontal) {
    float w = r.w * f;
    return {fillOrigin == 1 ? r.x + r.w - w : r.x, r.y, w, r.h};
  }
  // Screen y grows downwards: a fill from the bottom keeps the lower part.
  float h = r.h * f;
  return {r.x, fillOrigin == 1 ? r.y : r.y + r.h - h, r.w, h};
}

bool Image::SetNativeSize() {
  auto size = SpriteNativeSize(engine().resources, sprite);
  auto* rt = rectTransform();
  if (!size || !rt) return false;
  // The size is the anchors' span plus sizeDelta; with meeting anchors it is sizeDelta itself.
  Vec2 span{};
  if (GameObject* parent = gameObject().Parent()) {
    Rect p = RectTransform::FrameOf(*parent).local;
    span = {p.w * (rt->anchorMax.x - rt->anchorMin.x), p.h * (rt->anchorMax.y - rt->anchorMin.y)};
  }
  rt->sizeDelta = *size - span;
  return true;
}

Rect FitInside(Rect box, Vec2 content) {
  if (content.x <= 0 || content.y <= 0 || box.w <= 0 || box.h <= 0) return box;
  float s = std::min(box.w / content.x, box.h / content.y);
  float w = content.x * s, h = content.y * s;
  return {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
}

}  // namespace engine
