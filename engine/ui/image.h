// A UI picture: a sprite by resource name, or a plain colour rectangle (with
// rounded corners for panels) when it has none. A filled image shows only
// `fillAmount` of itself (bars and radial timers).
#pragma once
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  std::string sprite;  // resource name of the picture; empty draws a plain colour rectangle
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;  // 0..1 of a filled image
  // Where the fill starts: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
  // radial 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;  // fit the picture inside the rectangle, keeping its proportions
  float cornerRadius = 0;       // reference units, for plain colour rectangles

  GraphicKind Kind() const override { return GraphicKind::Image; }

  // fillAmount clamped to 0..1 (1 for a simple image).
  float FillFraction() const;
  // The part of `screenRect` a horizontal or vertical fill covers (the whole of it otherwise).
  Rect FilledRect(Rect screenRect) const;
  // Sets the size to the picture's own size (one art pixel per reference unit); false when unknown.
  bool SetNativeSize();
};

// The largest rectangle of the proportions of `contentSize` centred in `box`.
Rect FitInside(Rect box, Vec2 contentSize);

}  // namespace engine
