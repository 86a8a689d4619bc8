// The options of the settings' display page: the number notation (applied to the
// shared number table, so every amount on screen follows it), "Reduce motion" (read
// by the effects that dim the whole screen), the interface scale, 80 to 150 %, and
// the autosave interval, 10 s to 10 min.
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

  // The display page's labels in the settings popup, wired by the saves' builder and
  // checked when the component wakes.
  struct Parts {
    engine::Text* notationText = nullptr;
    engine::Text* reduceMotionText = nullptr;
    engine::Text* uiScaleText = nullptr;
    engine::Text* autosaveText = nullptr;
  };
  Parts parts;

  void Awake() override;
  void Start() override;

  NumberNotation Notation() const;
  void SetNotation(NumberNotation notation);
  void NextNotation();
  bool ReduceMotion() const;
  void ToggleReduceMotion();
  int UiScale() const;
  // Moves the scale by `delta` percent, kept within 80..150.
  void StepUiScale(int delta);
  // The stored autosave interval, kept within 10 s..10 min.
  int AutosaveSeconds() const;
  // One step (`direction` -1 or +1) along 10 s, 20 s, 30 s, 1, 2, 5 and 10 min,
  // applied to the autosave at once.
  void StepAutosave(int direction);
  // Shows the current choices on the page's buttons.
  void Refresh();

 private:
  void ApplyNotation();
  void ApplyUiScale();
  std::map<engine::Canvas*, engine::Vec2> baseResolution;
};

}  // namespace purrlox
