/*
 * Recomputes the object's scale from its parent's current frame and its own layout size, and
 * changes nothing while the parent, the RectTransform or a usable area is missing. A positive
 * minWidth takes the band path, which also rewrites sizeDelta.x.
 */
#include "game/core/fit_to_parent.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace purrlox {

void FitToParent::Apply() {
  engine::GameObject* parent = gameObject().Parent();
  auto* rt = engine::RectTransform::Of(gameObject());
  if (!parent || !rt) return;
  const engine::Rect room = engine::RectTransform::FrameOf(*parent).local;
  if (room.w <= 0 || room.h <= 0) return;
  if (minWidth > 0) {
    // A band: as wide as the parent, or minWidth and scaled down to the parent's width.
    const float span = room.w * (rt->anchorMax.x - rt->anchorMin.x);
    const float s = span >= minWidth || span <= 0 ? 1.0f : span / minWidth;
    // With span 800 and minWidth 1000, s is 0.8 and sizeDelta.x 200: laid out 1000 wide, drawn
    // 800.
    rt->sizeDelta.x = s < 1 ? minWidth - span : 0;
    gameObject().transform.localScale = {s, s};
    return;
  }
  const engine::Vec2 size = rt->Size();
  if (size.x <= 0 || size.y <= 0) return;
  const float s = std::clamp(std::min((room.w - 2 * margin) / size.x, (room.h - 2 * margin) / size.y), 0.1f, 1.0f);
  gameObject().transform.localScale = {s, s};
}

}  // namespace purrlox
