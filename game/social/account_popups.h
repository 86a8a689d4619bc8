// The small popups of the account screens: a confirmation with a text and two
// labelled buttons, and a notification that closes itself after a few seconds.
// Both are plain windows over the garden (roots carry a PopupMarker).
#pragma once
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/parts.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace purrlox {

class AccountConfirmPopup : public engine::Component {
 public:
  // Wired by its builder; checked on first need (the popup is filled in before it shows).
  struct Parts {
    engine::Text* contentText = nullptr;
    engine::Button* yesButton = nullptr;
    engine::Text* yesText = nullptr;
    engine::Button* noButton = nullptr;
    engine::Text* noText = nullptr;
  };
  Parts parts;

  // Makes the two buttons answer with the actions last given; a popup that is not whole hides itself.
  void Awake() override;
  // Sets the texts and actions (replacing earlier ones) and shows the popup.
  void Show(const std::string& content, const std::string& yesLabel, std::function<void()> onYes,
            const std::string& noLabel, std::function<void()> onNo);
  void Hide();
  // True when every part is wired (checked, and a missing one logged, once).
  bool HasParts();

 private:
  std::function<void()> yes, no;
  engine::PartsOnce partsCheck;
};

class AccountNotifyPopup : public engine::Component {
 public:
  struct Parts {
    engine::Text* contentText = nullptr;
  };
  Parts parts;

  void Awake() override;

  // Shows `text` for `seconds` of real time, replacing a notification already shown.
  void Show(const std::string& text, double seconds);
  void Hide();
  bool HasParts();

 private:
  engine::PartsOnce partsCheck;
};

}  // namespace purrlox
