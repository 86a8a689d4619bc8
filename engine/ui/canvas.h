// The root of a UI tree, drawn over the world. A root canvas lays its children
// out in reference units (1080 x 1920 by default) scaled to the real window by
// matching its width, its height or a blend of both, so the UI keeps its
// proportions on every window shape. A world canvas instead stands at its
// object's place in the world (labels that follow a figure): its rectangle is
// its RectTransform's size and pivot, `worldUnitsPerUnit` world units per unit,
// seen through the main camera; it still draws over the world, by sorting order. A canvas nested inside another one draws
// with its parent unless `overrideSorting` is set: then its sub-tree draws in
// its own `sortingOrder` (above or below the others). Higher orders draw on top
// and take pointer presses first.
#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class CanvasRenderMode { Overlay, World };

class Canvas : public Component {
 public:
  ComponentRole Role() const override { return ComponentRole::Canvas; }
  bool TakesNoTouches() const override { return !takesTouches; }
  int sortingOrder = 0;
  bool overrideSorting = false;  // nested canvases only
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;  // 0 matches the width, 1 the height, between blends them
  CanvasRenderMode renderMode = CanvasRenderMode::Overlay;  // root canvases only
  float worldUnitsPerUnit = 0.01f;                          // world canvases
  // False for a canvas that only shows (a label that follows a figure): nothing on it
  // or below it takes pointer presses, and showing or hiding what it holds costs the
  // raycasts nothing. Set when it is built.
  bool takesTouches = true;

  void OnEnable() override;
  void OnDisable() override;

  // True when no canvas sits above this one.
  bool IsRootCanvas() const;
  // The nearest canvas above this one, or null.
  Canvas* ParentCanvas() const;
  Canvas* RootCanvas();
  // True when this canvas draws as its own layer (a root, or a nested override).
  bool DrawsSeparately() const { return overrideSorting || IsRootCanvas(); }
  // The order this canvas draws at: its own when it draws separately, else its parent's.
  int EffectiveSortingOrder() const;
  // True when this canvas and every canvas above it are active and enabled.
  bool IsShown() const;
  // True when this canvas and every canvas above it take touches.
  bool TakesTouchesHere() const;

  // Screen pixels per reference unit (the root canvas's, for a nested one).
  float ScaleFactor() const;
  // A root canvas's own frame: the whole screen in reference units (overlay), or its
  // rectangle where the main camera sees it (world).
  UiFrame RootFrame() const;
  // The canvas's size in reference units.
  Vec2 Size() const;

 private:
  // A root canvas's last scale factor and what it was worked out from: every frame
  // of the tree below asks for it, and the logarithms would cost each time.
  struct ScaleMemo {
    bool known = false;
    Vec2 screen, reference;
    float match = 0;
    float factor = 1;
  };
  mutable ScaleMemo scaleMemo;
};

template <>
struct RoleOf<Canvas> {
  static constexpr ComponentRole value = ComponentRole::Canvas;
};

}  // namespace engine
