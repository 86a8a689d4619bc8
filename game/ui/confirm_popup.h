// A question with two buttons. Each button runs the one action it was last set up
// with; the popup does not hide itself, the actions do. It may be set up while
// hidden: what it was given shows when it opens.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace purrlox {

class ConfirmPopup : public engine::Component {
 public:
  // The dialog's own objects, wired by its builder and checked when it wakes.
  struct Parts {
    engine::Text* content = nullptr;
    engine::Button* yesButton = nullptr;
    engine::Button* noButton = nullptr;
    engine::Text* yesText = nullptr;
    engine::Text* noText = nullptr;
  };
  Parts parts;

  void Awake() override;
  void OnEnable() override;

  // Sets the question, in the current font.
  void SetContent(const std::string& content);
  // Replaces every action of the button with `action` and sets its label.
  void YesButtonSetup(const std::string& content, std::function<void()> action);
  void NoButtonSetup(const std::string& content, std::function<void()> action);

 private:
  struct Choice {
    std::string label;
    std::function<void()> action;
  };
  void ShowContent();
  void ShowChoice(engine::Button& button, engine::Text& label, const Choice& choice);
  // What the dialog was last given; unset parts keep the texts of the screen's file.
  std::optional<std::string> question;
  std::optional<Choice> yes, no;
};

}  // namespace purrlox
