// A short message in a small popup that hides itself after a set time.
#pragma once
#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace purrlox {

class NotifyPopup : public engine::Component {
 public:
  // Wired by its builder and checked when the popup wakes.
  struct Parts {
    engine::Text* text = nullptr;
  };
  Parts parts;
  float timeClosePopup = 2;  // seconds from showing to hiding

  // Sets the message (in the current font) and the seconds before it closes; the
  // caller then shows the popup. While it is shown a new Setup changes the text but
  // not the running wait.
  void Setup(const std::string& textContent, float timeCooldown);

  void Awake() override;
  void OnEnable() override;

 private:
  void ShowMessage();
  engine::Routine CloseLater();
  std::optional<std::string> message;  // unset: the text of the screen's file
};

}  // namespace purrlox
