/*
 * Runs two reusable popups, which are filled in by Show and closed by deactivating their object.
 * The confirmation keeps the two latest actions for its buttons and leaves closing to them or to
 * the caller, while the notification closes itself through a timed routine.
 */
#include "game/social/account_popups.h"

#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace purrlox {

bool AccountConfirmPopup::HasParts() {
  return partsCheck.Check(*this, "AccountConfirmPopup",
                          {{"contentText", parts.contentText},
                           {"yesButton", parts.yesButton},
                           {"yesText", parts.yesText},
                           {"noButton", parts.noButton},
                           {"noText", parts.noText}});
}

void AccountConfirmPopup::Awake() {
  if (!HasParts()) {
    gameObject().SetActive(false);
    return;
  }
  parts.yesButton->onClick.AddListener([this] {
    // The action is copied before the call because it may call Show again, which would replace the
    // stored function while it is still running.
    if (auto f = yes) f();
  });
  parts.noButton->onClick.AddListener([this] {
    if (auto f = no) f();
  });
}

void AccountConfirmPopup::Show(const std::string& content, const std::string& yesLabel, std::function<void()> onYes,
                               const std::string& noLabel, std::function<void()> onNo) {
  // Checked here as well as in Awake, since Show can be the first call made on an inactive popup.
  if (!HasParts()) return;
  yes = std::move(onYes);
  no = std::move(onNo);
  parts.contentText->text = content;
  parts.yesText->text = yesLabel;
  parts.noText->text = noLabel;
  gameObject().SetActive(true);
}

void AccountConfirmPopup::Hide() { gameObject().SetActive(false); }

namespace {
engine::Routine HideAfter(AccountNotifyPopup* popup, double seconds) {
  // Counts real time, so a paused or slowed game does not hold the notification open.
  co_await engine::WaitRealtime(seconds);
  popup->Hide();
}
}  // namespace

bool AccountNotifyPopup::HasParts() {
  return partsCheck.Check(*this, "AccountNotifyPopup", {{"contentText", parts.contentText}});
}

void AccountNotifyPopup::Awake() {
  if (!HasParts()) gameObject().SetActive(false);
}

void AccountNotifyPopup::Show(const std::string& text, double seconds) {
  if (!HasParts()) return;
  parts.contentText->text = text;
  gameObject().SetActive(true);
  // Drops the earlier timer; otherwise a text shown 2 s into a 3 s notification would vanish after
  // 1 s.
  StopCoroutine("hide");
  StartCoroutine("hide", HideAfter(this, seconds));
}

void AccountNotifyPopup::Hide() { gameObject().SetActive(false); }

}  // namespace purrlox
