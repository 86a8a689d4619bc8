/*
 * Gives a graphic its layout component and its final colour. DrawColor starts from the graphic's
 * own colour, multiplies in a button's tint, then scales the alpha by the canvas groups.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::Awake() {
  if (!rectTransform()) rect = gameObject().AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
  // Only a found component is cached; a null is looked up again on the next call.
  if (!rect) rect = gameObject().GetComponent<RectTransform>();
  return rect;
}

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Color Graphic::TintedColor() const {
  // The nearest targeting button wins, and tints of buttons further up are not added.
  for (const GameObject* o = &gameObject(); o; o = o->Parent())
    for (auto& c : o->Components())
      if (auto* b = ComponentAs<const Button>(c.get()); b && b->Targets(*this)) return Multiply(color, b->CurrentTint());
  return color;
}

Color Graphic::DrawColor() const {
  Color c = TintedColor();
  c.a *= GroupStateOf(gameObject()).alpha;
  return c;
}

}  // namespace engine
