#include "game/ui/confirm_popup.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/service_extension.h"

namespace purrlox {

namespace {
void Setup(const engine::Component& self, engine::Button* button, engine::Text* label, const std::string& content,
           std::function<void()> action) {
  if (button) {
    // The click sound is not an action of the dialog; it is played for every button.
    button->onClick.RemoveAllListeners();
    if (action) button->onClick.AddListener(std::move(action));
  }
  if (label) {
    label->text = content;
    UpdateFont(self, *label);
  }
}
}  // namespace

void ConfirmPopup::SetContent(const std::string& text) {
  if (!content) return;
  content->text = text;
  UpdateFont(*this, *content);
}

void ConfirmPopup::YesButtonSetup(const std::string& text, std::function<void()> action) {
  Setup(*this, yesButton, yesText, text, std::move(action));
}

void ConfirmPopup::NoButtonSetup(const std::string& text, std::function<void()> action) {
  Setup(*this, noButton, noText, text, std::move(action));
}

}  // namespace purrlox
