/*
 * Keeps a value within a range and mirrors it in a fill image. Pointer input is turned into a
 * value and passed to SetValue, so it clamps and notifies just as a call from code does.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/input/pointer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float Slider::NormalizedValue() const {
  float span = maxValue - minValue;
  // Also works for a reversed range: from 10 to 0, a value of 8 gives -2 / -10 = 0.2.
  return span != 0 ? std::clamp((current - minValue) / span, 0.0f, 1.0f) : 0;
}

void Slider::SetValueWithoutNotify(float v) {
  current = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  UpdateFill();
}

void Slider::SetValue(float v) {
  float before = current;
  SetValueWithoutNotify(v);
  // Compared after clamping, so pushing past a limit already reached does not notify.
  if (current != before) onValueChanged.Invoke(current);
}

void Slider::UpdateFill() {
  Image* img = fill.get();
  if (!img) return;
  if (img->type == ImageType::Filled) {
    img->fillAmount = NormalizedValue();
  } else if (auto* rt = img->rectTransform()) {
    rt->anchorMin.x = 0;
    rt->anchorMax.x = NormalizedValue();
  }
}

void Slider::SetFromPointer(const PointerEvent& e) {
  if (!interactable || !GroupStateOf(gameObject()).interactable) return;
  auto* rt = RectTransform::Of(gameObject());
  if (!rt) return;
  UiFrame f = rt->Frame();
  Vec2 p = f.FromScreen(e.screenPosition);
  float t = f.local.w > 0 ? (p.x - f.local.x) / f.local.w : 0;
  SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

}  // namespace engine
