/*
 * Stacks the content's active children and keeps one scroll offset that drags, the wheel and
 * direct calls all change. Rebuild measures the content height first, because the limit used by
 * ApplyOffset depends on it. ApplyOffset then clamps the offset and writes it to the content's
 * position.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "engine/input/pointer.h"
#include "engine/scene/game_object.h"

namespace engine {

float ScrollList::ViewportHeight() const {
  auto* rt = RectTransform::Of(gameObject());
  return rt ? rt->Size().y : 0;
}

float ScrollList::MaxOffset() const { return std::max(0.0f, contentHeight - ViewportHeight()); }

void ScrollList::Rebuild() {
  RectTransform* c = content.get();
  if (!c) return;
  // The content hangs from the viewport's top edge across its width.
  c->anchorMin = {0, 1};
  c->anchorMax = {1, 1};
  c->pivot = {c->pivot.x, 1};
  float y = paddingTop;
  bool first = true;
  for (GameObject* child : c->gameObject().Children()) {
    if (!child->activeSelf()) continue;
    auto* rt = RectTransform::Of(*child);
    if (!rt) continue;
    // Spacing goes in before an entry except the first, so skipped children leave no gap. With
    // paddingTop 10, spacing 5 and heights 40 and 60, the entries sit at -10 and -55 and y ends at
    // 115.
    if (!first) y += spacing;
    first = false;
    rt->anchorMin.y = rt->anchorMax.y = 1;
    rt->pivot.y = 1;
    rt->anchoredPosition.y = -y;
    y += rt->sizeDelta.y;
  }
  contentHeight = y + paddingBottom;
  c->sizeDelta.y = contentHeight;
  ApplyOffset();
}

void ScrollList::ApplyOffset() {
  // Runs on each rebuild too, so a list that shrinks pulls the offset back into range.
  offset = std::clamp(offset, 0.0f, MaxOffset());
  if (RectTransform* c = content.get()) c->anchoredPosition.y = offset;
}

void ScrollList::SetScrollOffset(float units) {
  offset = units;
  ApplyOffset();
}

float ScrollList::NormalizedPosition() const {
  float m = MaxOffset();
  return m > 0 ? offset / m : 0;
}

void ScrollList::SetNormalizedPosition(float value) { SetScrollOffset(std::clamp(value, 0.0f, 1.0f) * MaxOffset()); }

void ScrollList::OnPointerDown(const PointerEvent& e) {
  pressScreen = e.screenPosition;
  startOffset = offset;
  dragging = false;
  dragStarted = false;
}

void ScrollList::OnDrag(const PointerEvent& e) {
  float dy = e.screenPosition.y - pressScreen.y;
  if (!dragging && Vec2::Distance(e.screenPosition, pressScreen) > dragThreshold) dragging = dragStarted = true;
  if (!dragging) return;
  auto* rt = RectTransform::Of(gameObject());
  // Converts screen pixels to list units: at scale 2, a dy of -30 moves a startOffset of 100 to
  // 115.
  float pixelsPerUnit = rt ? std::abs(rt->Frame().scale.y) : 1;
  if (pixelsPerUnit <= 0) return;
  // Screen y grows downwards: moving the finger up scrolls further down the list.
  offset = startOffset - dy / pixelsPerUnit;
  ApplyOffset();
}

void ScrollList::OnScroll(const PointerEvent& e) { SetScrollOffset(offset + e.scrollDelta * wheelStep); }

void ScrollList::OnPointerUp(const PointerEvent& e) {
  // Applies the release position before the drag ends; dragStarted stays set until the next press.
  if (dragging) OnDrag(e);
  dragging = false;
}

}  // namespace engine
