// Tweens of UI values on the engine's tween manager: fades and colour changes
// of graphics and canvas groups. Like every tween they stop quietly when the
// element's object is destroyed.
#pragma once
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;

// Moves the graphic's alpha to `alpha` over `duration` seconds.
Tween Fade(Graphic& graphic, float alpha, float duration);
// Moves the group's alpha to `alpha` over `duration` seconds.
Tween Fade(CanvasGroup& group, float alpha, float duration);
// Moves the graphic's whole colour, alpha included, to `color`.
Tween FadeColor(Graphic& graphic, Color color, float duration);

}  // namespace engine
