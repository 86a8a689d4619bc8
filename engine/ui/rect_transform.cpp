/*
 * Computes screen rectangles by recursion: FrameOf climbs to a root canvas or a parentless object,
 * then FrameIn places each RectTransform inside its parent's frame on the way back down. Frames
 * measure y upwards, and only the conversions in UiFrame flip it to the screen's top-left origin.
 * Nothing is cached here, so each call walks the whole chain.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

Rect UiFrame::ScreenRect() const {
  float x0 = origin.x + local.x * scale.x, x1 = origin.x + (local.x + local.w) * scale.x;
  float y0 = origin.y + local.y * scale.y, y1 = origin.y + (local.y + local.h) * scale.y;
  // A negative scale mirrors the element and swaps its edges; sorting them keeps width and height
  // positive.
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  // On a screen 1000 high, edges at 100 and 300 from the bottom give a top of 700 and a height of
  // 200.
  return {x0, screenHeight - y1, x1 - x0, y1 - y0};
}

Vec2 UiFrame::ToScreen(Vec2 p) const {
  return {origin.x + p.x * scale.x, screenHeight - (origin.y + p.y * scale.y)};
}

Vec2 UiFrame::FromScreen(Vec2 screen) const {
  float ux = screen.x - origin.x, uy = (screenHeight - screen.y) - origin.y;
  // An axis scaled to zero has no inverse, so it reads as 0.
  return {scale.x != 0 ? ux / scale.x : 0, scale.y != 0 ? uy / scale.y : 0};
}

UiFrame RectTransform::FrameIn(const UiFrame& parent) const {
  const Rect& p = parent.local;
  Vec2 aMin{p.x + p.w * anchorMin.x, p.y + p.h * anchorMin.y};
  Vec2 aMax{p.x + p.w * anchorMax.x, p.y + p.h * anchorMax.y};
  Vec2 span = aMax - aMin;
  Vec2 size = span + sizeDelta;
  // In a parent 1000 wide, anchors 0 to 1 with sizeDelta -100 and pivot 0.5 give a size of 900 and
  // a pivot at 500, so the element runs from 50 to 950.
  Vec2 pivotPos = aMin + Vec2::Scale(span, pivot) + anchoredPosition + transform().localPosition;
  UiFrame f;
  f.screenHeight = parent.screenHeight;
  f.origin = parent.origin + Vec2::Scale(pivotPos, parent.scale);
  f.scale = Vec2::Scale(parent.scale, transform().localScale);
  f.local = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
  return f;
}

RectTransform* RectTransform::Of(const GameObject& object) { return object.GetComponent<RectTransform>(); }

UiFrame RectTransform::FrameOf(const GameObject& object) {
  if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) return canvas->RootFrame();
  GameObject* parent = object.Parent();
  UiFrame pf;
  if (parent) {
    pf = FrameOf(*parent);
  } else {
    // Not under a canvas: laid out against the whole screen at one pixel per unit.
    Vec2 s = object.engine().screenSize;
    pf.screenHeight = s.y;
    pf.local = {0, 0, s.x, s.y};
  }
  auto* rt = Of(object);
  // An object without a RectTransform passes its parent's frame on unchanged, so its own position
  // and scale do not move its children.
  return rt ? rt->FrameIn(pf) : pf;
}

UiFrame RectTransform::Frame() const { return FrameOf(gameObject()); }

Rect RectTransform::ScreenRect() const { return Frame().ScreenRect(); }

Vec2 RectTransform::Size() const {
  Rect r = Frame().local;
  return {r.w, r.h};
}

Vec2 RectTransform::ScreenPivot() const { return Frame().ToScreen({0, 0}); }

// The pivot can stay as it is: with no extra size, any pivot gives the same rectangle.
void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

GameObject* CreateUiObject(Scene& scene, std::string name, GameObject* parent, Vec2 size) {
  GameObject* o = scene.CreateObject(std::move(name), parent);
  o->AddComponent<RectTransform>()->sizeDelta = size;
  return o;
}

}  // namespace engine
