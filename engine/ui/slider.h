// A value between minValue and maxValue shown by a fill: a filled image takes
// the normalised value as its fillAmount, any other fill image is stretched by
// its right anchor. Used as a progress bar; when interactable, pressing or
// dragging along it sets the value.
#pragma once
#include "engine/scene/component.h"
#include "engine/ui/callback_list.h"
#include "engine/ui/component_ref.h"

namespace engine {

class Image;

class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool interactable = true;
  ComponentRef<Image> fill;
  CallbackList<float> onValueChanged;

  float value() const { return current; }
  // Sets the value (clamped to the range), updates the fill and notifies on a change.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The value as 0..1 of the range.
  float NormalizedValue() const;

  void OnEnable() override { UpdateFill(); }
  bool HandlesPointer() const override { return interactable; }
  void OnPointerDown(const PointerEvent& e) override { SetFromPointer(e); }
  void OnDrag(const PointerEvent& e) override { SetFromPointer(e); }

 private:
  void UpdateFill();
  void SetFromPointer(const PointerEvent& e);
  float current = 0;
};

}  // namespace engine
