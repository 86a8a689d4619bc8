/*
 * Keeps the question and the two choices as optional values and puts them on the dialog's texts
 * and buttons. The setters store first and draw at once only while the dialog is active; otherwise
 * OnEnable draws whatever has been stored, so the dialog can be set up before it is shown.
 */
#include "game/ui/confirm_popup.h"

#include "engine/scene/parts.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/service_extension.h"

namespace purrlox {

void ConfirmPopup::Awake() {
  engine::CheckParts(*this, "ConfirmPopup",
                     {
                         {"content", parts.content},
                         {"yesButton", parts.yesButton},
                         {"noButton", parts.noButton},
                         {"yesText", parts.yesText},
                         {"noText", parts.noText},
                     });
}

void ConfirmPopup::OnEnable() {
  // A value not set yet leaves its text or button as it was.
  if (question) ShowContent();
  if (yes) ShowChoice(*parts.yesButton, *parts.yesText, *yes);
  if (no) ShowChoice(*parts.noButton, *parts.noText, *no);
}

void ConfirmPopup::ShowContent() {
  parts.content->text = *question;
  UpdateFont(*this, *parts.content);
}

// Earlier listeners are replaced, so opening the dialog twice still runs the action once per
// click. A choice without an action leaves the button with no listener.
void ConfirmPopup::ShowChoice(engine::Button& button, engine::Text& label, const Choice& choice) {
  // The click sound is not an action of the dialog; it is played for every button.
  button.onClick.RemoveAllListeners();
  if (choice.action) button.onClick.AddListener(choice.action);
  label.text = choice.label;
  UpdateFont(*this, label);
}

void ConfirmPopup::SetContent(const std::string& text) {
  question = text;
  if (isActiveAndEnabled()) ShowContent();
}

void ConfirmPopup::YesButtonSetup(const std::string& text, std::function<void()> action) {
  yes = Choice{text, std::move(action)};
  if (isActiveAndEnabled()) ShowChoice(*parts.yesButton, *parts.yesText, *yes);
}

void ConfirmPopup::NoButtonSetup(const std::string& text, std::function<void()> action) {
  no = Choice{text, std::move(action)};
  if (isActiveAndEnabled()) ShowChoice(*parts.noButton, *parts.noText, *no);
}

}  // namespace purrlox
