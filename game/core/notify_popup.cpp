#include "game/core/notify_popup.h"

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/core/popup_animation.h"
#include "game/core/service_extension.h"

namespace purrlox {

void NotifyPopup::Setup(const std::string& textContent, float timeCooldown) {
  if (text) {
    text->text = textContent;
    UpdateFont(*this, *text);
  }
  if (!gameObject().activeInHierarchy()) timeClosePopup = timeCooldown;
}

void NotifyPopup::OnEnable() { StartCoroutine("CloseLater", CloseLater()); }

engine::Routine NotifyPopup::CloseLater() {
  co_await engine::Wait(timeClosePopup);
  ClosePopup(gameObject());
}

}  // namespace purrlox
