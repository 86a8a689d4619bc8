// Placement of a UI element inside its parent's rectangle: anchors, pivot,
// anchored position and size, in the canvas's reference units with y up (anchor
// (0, 0) is the parent's lower-left corner, (1, 1) its upper-right). The
// rectangle in screen pixels is computed from the parent chain every time it is
// asked, so the layout follows the window. The object's transform takes part as
// motion on top of the layout: localScale scales the element and its children
// around the pivot (scale and punch tweens) and localPosition is added to
// anchoredPosition (local move tweens, in reference units).
#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;
class GameObject;
class Scene;

// How one UI element's local units map to the screen: local (0, 0) is the pivot.
struct UiFrame {
  Vec2 origin{};         // screen pixels of the pivot, measured up from the lower-left corner
  Vec2 scale{1, 1};      // screen pixels per local unit
  Rect local{};          // the element's rectangle in local units
  float screenHeight = 0;

  // The rectangle in screen pixels, origin top-left.
  Rect ScreenRect() const;
  // A local point in screen pixels (origin top-left).
  Vec2 ToScreen(Vec2 localPoint) const;
  // A screen point (origin top-left) in local units.
  Vec2 FromScreen(Vec2 screen) const;
};

class RectTransform : public Component {
 public:
  ComponentRole Role() const override { return ComponentRole::RectTransform; }
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};  // the size beyond the anchors' span (the size itself when anchors meet)

  // This element's frame, from its parents up to the canvas.
  UiFrame Frame() const;
  // This element's frame inside its parent's frame `parent`.
  UiFrame FrameIn(const UiFrame& parent) const;
  // The rectangle in screen pixels, origin top-left.
  Rect ScreenRect() const;
  // The size in reference units, before any scale.
  Vec2 Size() const;
  // The pivot in screen pixels, origin top-left.
  Vec2 ScreenPivot() const;
  bool ContainsScreenPoint(Vec2 screen) const { return ScreenRect().Contains(screen); }

  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Fills the parent: anchors at its corners, no extra size, no offset.
  void Stretch();

  // The RectTransform of `object`, or null.
  static RectTransform* Of(const GameObject& object);
  // The frame of any object: its RectTransform's, a root canvas's whole screen,
  // or its parent's frame when it has no RectTransform.
  static UiFrame FrameOf(const GameObject& object);
};

template <>
struct RoleOf<RectTransform> {
  static constexpr ComponentRole value = ComponentRole::RectTransform;
};

// Creates an active UI object with a RectTransform of `size` reference units under `parent`.
GameObject* CreateUiObject(Scene& scene, std::string name, GameObject* parent = nullptr, Vec2 size = {100, 100});

}  // namespace engine
