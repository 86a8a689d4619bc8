// Base of the UI elements that draw something (images and texts): a colour
// with alpha, and whether the element takes pointer presses (`raycastTarget`).
// A graphic lays out through the RectTransform on its object (one is added
// when it wakes without one).
#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;
class RectTransform;

enum class GraphicKind { Image, Text };

class Graphic : public Component {
 public:
  ComponentRole Role() const override { return ComponentRole::Graphic; }
  Color color{};
  bool raycastTarget = true;

  virtual GraphicKind Kind() const = 0;
  void Awake() override;

  // The RectTransform on this object, or null before Awake when none was added.
  RectTransform* rectTransform() const;
  // The nearest canvas above (or on) this element, or null.
  Canvas* canvas() const;
  // The colour with the pressed/disabled tint of a button that targets this graphic.
  Color TintedColor() const;
  // The colour to draw with: TintedColor() with the alpha of the enclosing canvas groups.
  Color DrawColor() const;

 private:
  mutable RectTransform* rect = nullptr;
};

template <>
struct RoleOf<Graphic> {
  static constexpr ComponentRole value = ComponentRole::Graphic;
};

// `a` multiplied channel by channel with `b`.
constexpr Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine
