/*
 * Works out which canvas governs a UI tree, at what order it draws and how its units map to screen
 * pixels. Questions about order, visibility and touches are answered by climbing ParentCanvas.
 * ScaleFactor and RootFrame supply the frame from which RectTransform::FrameOf derives the layout
 * of everything below.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::OnEnable() { UiSystem::Register(*this); }
void Canvas::OnDisable() { UiSystem::Unregister(*this); }

// The search starts at the parent object, because starting at this one would find this canvas
// itself.
Canvas* Canvas::ParentCanvas() const {
  GameObject* p = gameObject().Parent();
  return p ? p->GetComponentInParent<Canvas>() : nullptr;
}

bool Canvas::IsRootCanvas() const { return ParentCanvas() == nullptr; }

Canvas* Canvas::RootCanvas() {
  Canvas* c = this;
  while (Canvas* up = c->ParentCanvas()) c = up;
  return c;
}

// The climb ends at the root at the latest, since a root always draws separately.
int Canvas::EffectiveSortingOrder() const {
  const Canvas* c = this;
  while (!c->DrawsSeparately()) c = c->ParentCanvas();
  return c->sortingOrder;
}

bool Canvas::IsShown() const {
  for (const Canvas* c = this; c; c = c->ParentCanvas())
    if (!c->isActiveAndEnabled()) return false;
  return true;
}

bool Canvas::TakesTouchesHere() const {
  for (const Canvas* c = this; c; c = c->ParentCanvas())
    if (!c->takesTouches) return false;
  return true;
}

float Canvas::ScaleFactor() const {
  const Canvas* root = this;
  while (Canvas* up = root->ParentCanvas()) root = up;
  Vec2 s = engine().screenSize;
  Vec2 ref = root->referenceResolution;
  // The memo lives on the root, so nested canvases share it; a change of window size, reference or
  // match makes it stale.
  ScaleMemo& memo = root->scaleMemo;
  // Compared bit for bit: the memo must give exactly what the sum would.
  if (memo.known && Bits(memo.screen) == Bits(s) && Bits(memo.reference) == Bits(ref) &&
      Bits(memo.match) == Bits(root->matchWidthOrHeight))
    return memo.factor;
  float factor = 1;
  if (s.x > 0 && s.y > 0 && ref.x > 0 && ref.y > 0) {
    // Blending in log space keeps a half-way match symmetric between wide and tall windows.
    float m = std::clamp(root->matchWidthOrHeight, 0.0f, 1.0f);
    // A window of 2160 x 960 against 1080 x 1920 gives lw = 1 and lh = -1; a match of 0.5 blends
    // them to 0, so the factor is 1.
    float lw = std::log2(s.x / ref.x), lh = std::log2(s.y / ref.y);
    factor = std::exp2(lw + (lh - lw) * m);
  }
  memo = {true, s, ref, root->matchWidthOrHeight, factor};
  return factor;
}

UiFrame Canvas::RootFrame() const {
  Vec2 s = engine().screenSize;
  const Camera* cam = engine().mainCamera;
  if (renderMode == CanvasRenderMode::World && cam) {
    UiFrame f;
    f.screenHeight = s.y;
    Vec2 p = cam->WorldToScreen(transform().Position());
    // WorldToScreen measures y downwards, frames measure it upwards.
    f.origin = {p.x, s.y - p.y};
    float upp = cam->UnitsPerPixel();
    // With 0.01 world units per unit and 0.02 per pixel, one unit covers half a pixel.
    f.scale = Vec2::Scale(transform().LossyScale(), Vec2(1, 1) * (worldUnitsPerUnit / (upp > 0 ? upp : 1)));
    Vec2 size{}, pivot{0.5f, 0.5f};
    // Reads the RectTransform directly: FrameOf would call back into RootFrame. Without one the
    // rectangle is empty.
    if (auto* rt = RectTransform::Of(gameObject())) size = rt->sizeDelta, pivot = rt->pivot;
    f.local = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    return f;
  }
  float sf = ScaleFactor();
  UiFrame f;
  f.scale = {sf, sf};
  f.screenHeight = s.y;
  f.local = {0, 0, s.x / sf, s.y / sf};
  return f;
}

Vec2 Canvas::Size() const {
  Rect r = RectTransform::FrameOf(gameObject()).local;
  return {r.w, r.h};
}

}  // namespace engine
