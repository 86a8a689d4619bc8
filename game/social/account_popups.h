// The small popups of the account screens: a confirmation with a text and two
// labelled buttons, and a notification that closes itself after a few seconds.
// Both are plain windows over the garden (roots carry a PopupMarker).
#pragma once
#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace purrlox {

class AccountConfirmPopup : public engine::Component {
 public:
  // Wired by its builder and checked when the popup first shows.
  struct Parts {
    engine::Text* contentText = nullptr;
    engine::Button* yesButton = nullptr;
    engine::Text* yesText = nullptr;
    engine::Button* noButton = nullptr;
    engine::Text* noText = nullptr;
  };
  Parts parts;

  // Checks the parts and makes the two buttons answer with the actions last given.
  void Awake() override;
  // Sets the texts and actions (replacing earlier ones) and shows the popup.
  void Show(const std::string& content, const std::string& yesLabel, std::function<void()> onYes,
            const std::string& noLabel, std::function<void()> onNo);
  void Hide();

 private:
  std::function<void()> yes, no;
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
};

}  // namespace purrlox
