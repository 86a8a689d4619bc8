/*
 * Listens for level-ups while enabled and opens a popup on listed levels, unless the stored Rating
 * setting is 1. The three button handlers each report a tracking event and close the popup. Rating
 * alone writes the setting, so after the other two the popup returns at the next listed level.
 */
#include "game/ui/rating_reminder.h"

#include <algorithm>
#include <array>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "game/persistence/settings_keys.h"
#include "game/social/facebook_tracking.h"
#include "game/core/popup_animation.h"

namespace purrlox {

bool RatingReminder::IsReminderLevel(int level) {
  static constexpr std::array<int, 14> levels{6, 8, 10, 12, 15, 17, 20, 23, 25, 26, 27, 28, 29, 30};
  return std::find(levels.begin(), levels.end(), level) != levels.end();
}

void RatingReminder::Awake() {
  engine::CheckParts(*this, "RatingReminder",
                     {{"reminderPopup", parts.reminderPopup}, {"content1", parts.content1}, {"content2", parts.content2}});
}

void RatingReminder::OnEnable() { SubscribeEvents<MMLevelUpEvent>(); }

void RatingReminder::OnDisable() { UnsubscribeAllEvents(); }

void RatingReminder::OnMMEvent(const MMLevelUpEvent& e) {
  // A missing setting reads as 0 and so still asks. After level 12 the next popup comes at 15, and
  // past 30 none does.
  if (!IsReminderLevel(e.level) || engine().settings.GetInt(PrefKey::Rating, 0) == 1) return;
  parts.content1->SetActive(false);
  parts.content2->SetActive(true);
  parts.reminderPopup->SetActive(true);
}

void RatingReminder::Rating() {
  engine().OpenURL(storeUrl);
  // Stored as soon as the link is opened, whatever the player then does in the store.
  engine().settings.SetInt(PrefKey::Rating, 1);
  FacebookTracking::SendEvent(engine(), "RATE_RATE_TAP_YES");
  ClosePopup(*parts.reminderPopup);
}

void RatingReminder::NoTap() {
  FacebookTracking::SendEvent(engine(), "RATE_LIKE_TAP_NO");
  ClosePopup(*parts.reminderPopup);
}

void RatingReminder::LaterTap() {
  FacebookTracking::SendEvent(engine(), "RATE_RATE_TAP_LATER");
  ClosePopup(*parts.reminderPopup);
}

}  // namespace purrlox
