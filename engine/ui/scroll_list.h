// A vertical scrolling list. It sits on the viewport object (the visible
// window); the active children of `content` are laid out from the top down with
// `spacing` between them, and a drag moves the content, clamped so it never
// scrolls past its first or last entry. What lies outside the viewport is
// clipped for drawing and for pointer presses. A press moved by more than
// `dragThreshold` screen pixels is a drag: it does not click the button under it.
// The mouse wheel over the list scrolls it by `wheelStep` a notch.
#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/component_ref.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ScrollList : public Component {
 public:
  ComponentRole Role() const override { return ComponentRole::ScrollList; }
  ComponentRef<RectTransform> content;
  float spacing = 0;        // reference units between entries
  float paddingTop = 0;
  float paddingBottom = 0;
  bool clipContent = true;
  float dragThreshold = 10;  // screen pixels
  float wheelStep = 160;     // reference units one wheel notch scrolls

  void OnEnable() override { Rebuild(); }
  void LateUpdate() override { Rebuild(); }
  // Lays the entries out now (the list also does it every frame after Update).
  void Rebuild();

  // How far the content is scrolled down from its top, in reference units.
  float ScrollOffset() const { return offset; }
  void SetScrollOffset(float units);
  // The largest offset: content height beyond the viewport's, or 0.
  float MaxOffset() const;
  // 0 at the top, 1 at the bottom.
  float NormalizedPosition() const;
  void SetNormalizedPosition(float value);
  float ContentHeight() const { return contentHeight; }

  bool IsDragging() const { return dragging; }
  // True when the current (or last) press became a drag.
  bool DragStarted() const { return dragStarted; }

  bool HandlesPointer() const override { return true; }
  bool HandlesScroll() const override { return true; }
  void OnScroll(const PointerEvent& e) override;
  void OnDisable() override { dragging = false; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 private:
  float ViewportHeight() const;
  void ApplyOffset();
  float offset = 0;
  float contentHeight = 0;
  float startOffset = 0;
  Vec2 pressScreen{};
  bool dragging = false;
  bool dragStarted = false;
};

template <>
struct RoleOf<ScrollList> {
  static constexpr ComponentRole value = ComponentRole::ScrollList;
};

}  // namespace engine
