/*
 * Writes the account of the last paid absence into a text each time the panel is enabled. The
 * figures come from the offline earnings component, and the amount is formatted by the templates
 * when the data service has them.
 */
#include "game/saves/away_summary.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "engine/ui/text.h"
#include "game/core/service_center.h"
#include "game/economy/checking_gold_offline.h"
#include "game/config/template_list.h"
#include "game/persistence/data_key.h"
#include "game/saves/play_statistics.h"

namespace purrlox {

namespace {
// Within 0.05 of a whole day the decimal is dropped, so 172800 s reads "2" and not "2.0", while
// 129600 s reads "1.5".
std::string Days(long long seconds) {
  double days = seconds / 86400.0;
  char buf[32];
  if (std::fabs(days - std::round(days)) < 0.05)
    std::snprintf(buf, sizeof buf, "%.0f", std::round(days));
  else
    std::snprintf(buf, sizeof buf, "%.1f", days);
  return buf;
}
}  // namespace

std::string AwaySummaryText(const OfflineSummary& s, const TemplateList* templates) {
  std::string earned = templates ? templates->ParseToStringNoDecimal(s.earned)
                                 : std::to_string(static_cast<long long>(std::llround(s.earned)));
  std::string text = "While you were away (" + FormatDuration(s.secondsAway) + ")\nyour cats earned " + earned;
  if (s.x2Seconds > 0) text += "\nx2 boost used: " + FormatDuration(s.x2Seconds);
  // An absence of 432000 s paid for 259200 s reads "paid for 3 days of 5".
  if (s.capped) text += "\npaid for " + Days(s.paidSeconds) + " days of " + Days(s.secondsAway);
  return text;
}

// A panel that is not whole hides itself.
void AwaySummary::Awake() {
  if (!engine::CheckParts(*this, "AwaySummary",
                          {{"checkingGoldOffline", parts.checkingGoldOffline}, {"summaryText", parts.summaryText}}))
    gameObject().SetActive(false);
}

void AwaySummary::OnEnable() {
  // With no absence recorded the text is emptied, so no placeholder or earlier account stays on
  // screen.
  if (!parts.checkingGoldOffline->lastOffline) {
    parts.summaryText->text = "";
    return;
  }
  auto* data = GetService<DataService>(*this);
  auto* templates = data ? data->GetSingleData<TemplateList>(DataKey::TEMPLATE) : nullptr;
  parts.summaryText->text = AwaySummaryText(*parts.checkingGoldOffline->lastOffline, templates);
}

}  // namespace purrlox
