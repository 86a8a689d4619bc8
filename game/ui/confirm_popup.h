// A question with two buttons. Each button runs the one action it was last set up
// with; the popup does not hide itself, the actions do.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace purrlox {

class ConfirmPopup : public engine::Component {
 public:
  engine::Text* content = nullptr;
  engine::Button* yesButton = nullptr;
  engine::Button* noButton = nullptr;
  engine::Text* yesText = nullptr;
  engine::Text* noText = nullptr;

  // Sets the question, in the current font.
  void SetContent(const std::string& content);
  // Replaces every action of the button with `action` and sets its label.
  void YesButtonSetup(const std::string& content, std::function<void()> action);
  void NoButtonSetup(const std::string& content, std::function<void()> action);
};

}  // namespace purrlox
