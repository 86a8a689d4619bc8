/*
 * Setup stores the message and delay, then activation triggers OnEnable, which writes the text and
 * starts the closing coroutine. The delay is read as that wait begins, so Setup must precede
 * activation for its time to count.
 */
#include "game/core/notify_popup.h"

#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "engine/ui/text.h"
#include "game/core/popup_animation.h"
#include "game/core/service_extension.h"

namespace purrlox {

void NotifyPopup::Awake() { engine::CheckParts(*this, "NotifyPopup", {{"text", parts.text}}); }

void NotifyPopup::Setup(const std::string& textContent, float timeCooldown) {
  message = textContent;
  // Set up before it is shown (or first wakes), the message waits for OnEnable.
  if (isActiveAndEnabled()) ShowMessage();
  if (!gameObject().activeInHierarchy()) timeClosePopup = timeCooldown;
}

// Dereferences message, so callers must make sure it is set.
void NotifyPopup::ShowMessage() {
  parts.text->text = *message;
  UpdateFont(*this, *parts.text);
}

void NotifyPopup::OnEnable() {
  if (message) ShowMessage();
  StartCoroutine("CloseLater", CloseLater());
}

engine::Routine NotifyPopup::CloseLater() {
  co_await engine::Wait(timeClosePopup);
  ClosePopup(gameObject());
}

}  // namespace purrlox
