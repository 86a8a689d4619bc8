// The UI of one engine as a whole: its shown canvases in draw order, the list
// of graphics a renderer draws, and the UI raycast behind every "is the pointer
// over the interface" test. The first canvas to be enabled installs the raycast
// as the engine's input.uiRaycaster; it is removed with the last one.
//
// Draw order: canvas layers by sorting order (ties by creation), and inside a
// layer the hierarchy depth first, parent before children, later siblings on
// top. A nested canvas with overrideSorting draws as its own layer, and so does
// an open popup (PopupLayer), above the others in the order the popups opened,
// over its backdrop. The raycast stops at the top popup's backdrop.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Canvas;
class Engine;
class GameObject;
class Graphic;

// One graphic to draw, with everything its position in the tree adds to it.
struct UiDrawItem {
  Graphic* graphic = nullptr;
  Rect rect;                // screen pixels, origin top-left
  Vec2 scale{1, 1};         // screen pixels per reference unit here (font sizes, corner radii)
  Vec2 pivot;               // the element's pivot in screen pixels
  float rotation = 0;       // degrees counter-clockwise about `pivot` (the object's world rotation)
  Color color;              // graphic colour x button tint x canvas-group alpha
  bool clipped = false;     // draw only inside `clip` (a scroll list's viewport)
  Rect clip;
  int sortingOrder = 0;     // of its canvas layer
  float groupAlpha = 1;
  bool blocksRaycasts = true;
  bool backdrop = false;    // a popup's backdrop: covers the screen, belongs to no object
  bool hitArea = false;     // raycast only: a scroll list's viewport, `graphic` is null
  GameObject* object = nullptr;  // the object the item belongs to
};

class UiSystem {
 public:
  // Every active, enabled graphic of the shown canvases, back to front; clears `out` first.
  static void CollectGraphics(Engine& engine, std::vector<UiDrawItem>& out);
  // The objects of the raycast-target graphics under `screen` (pixels, origin top-left),
  // topmost first; skips what a canvas group makes transparent to input or fully
  // transparent, and what a scroll list clips away. A scroll list's viewport counts
  // as a target, so a drag anywhere on a list scrolls it. An open popup's backdrop
  // ends the list with a null entry: it takes the touch and nothing below it is hit.
  // Clears `hits` first.
  static void Raycast(Engine& engine, Vec2 screen, std::vector<GameObject*>& hits);
  // Every active text's object name and string, in draw order.
  static std::vector<std::pair<std::string, std::string>> ActiveTexts(Engine& engine);
  // The shown canvases that draw as their own layer, in draw order.
  static std::vector<Canvas*> Layers(Engine& engine);

 private:
  friend class Canvas;
  static void Register(Canvas& canvas);
  static void Unregister(Canvas& canvas);
};

}  // namespace engine
