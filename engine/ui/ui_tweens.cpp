/*
 * Each fade passes the tween manager an owning object, a getter for the start and a setter for the
 * steps, both holding the element by raw pointer.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

Tween Fade(Graphic& graphic, float alpha, float duration) {
  Graphic* g = &graphic;
  return g->engine().tweens.To(&g->gameObject(), [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha,
                               duration);
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* g = &group;
  return g->engine().tweens.To(&g->gameObject(), [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha,
                               duration);
}

Tween FadeColor(Graphic& graphic, Color color, float duration) {
  Graphic* g = &graphic;
  // The tween runs from 0 to 1; its getter stores the starting colour here, shared because the
  // setter is a separate lambda.
  auto start = std::make_shared<Color>();
  return g->engine().tweens.To(
      &g->gameObject(), [g, start] { *start = g->color; return 0.0f; },
      [g, start, color](float t) { g->color = Color::Lerp(*start, color, t); }, 1.0f, duration);
}

}  // namespace engine
