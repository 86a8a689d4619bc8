#include "game/social/account_popups.h"

#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace purrlox {

void AccountConfirmPopup::Show(const std::string& content, const std::string& yesLabel, std::function<void()> onYes,
                               const std::string& noLabel, std::function<void()> onNo) {
  if (!wired) {
    wired = true;
    if (yesButton)
      yesButton->onClick.AddListener([this] {
        if (auto f = yes) f();
      });
    if (noButton)
      noButton->onClick.AddListener([this] {
        if (auto f = no) f();
      });
  }
  yes = std::move(onYes);
  no = std::move(onNo);
  if (contentText) contentText->text = content;
  if (yesText) yesText->text = yesLabel;
  if (noText) noText->text = noLabel;
  gameObject().SetActive(true);
}

void AccountConfirmPopup::Hide() { gameObject().SetActive(false); }

namespace {
engine::Routine HideAfter(AccountNotifyPopup* popup, double seconds) {
  co_await engine::WaitRealtime(seconds);
  popup->Hide();
}
}  // namespace

void AccountNotifyPopup::Show(const std::string& text, double seconds) {
  if (contentText) contentText->text = text;
  gameObject().SetActive(true);
  StopCoroutine("hide");
  StartCoroutine("hide", HideAfter(this, seconds));
}

void AccountNotifyPopup::Hide() { gameObject().SetActive(false); }

}  // namespace purrlox
