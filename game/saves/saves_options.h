// The display options of the saves menu: the number notation (applied to the shared
// number table, so every amount on screen follows it), "Reduce motion" (read by the
// effects that dim the whole screen) and the interface scale, 80 to 150 %.
#pragma once
#include <map>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/config/number_notation.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

namespace purrlox {

class SavesOptions : public engine::Component {
 public:
  static constexpr int kMinUiScale = 80;
  static constexpr int kMaxUiScale = 150;

  engine::Text* notationText = nullptr;
  engine::Text* reduceMotionText = nullptr;
  engine::Text* uiScaleText = nullptr;

  void Start() override;

  NumberNotation Notation() const;
  void SetNotation(NumberNotation notation);
  void NextNotation();
  bool ReduceMotion() const;
  void ToggleReduceMotion();
  int UiScale() const;
  // Moves the scale by `delta` percent, kept within 80..150.
  void StepUiScale(int delta);
  // Shows the current choices on the menu's buttons.
  void Refresh();

 private:
  void ApplyNotation();
  void ApplyUiScale();
  std::map<engine::Canvas*, engine::Vec2> baseResolution;
};

}  // namespace purrlox
