// The offers' part of the dump: "offline" while the offline earnings popup is open
// (the amount offered and the figures of the absence it pays), else null. The
// offer popups themselves are listed in "popups" by their object names.
#include <nlohmann/json.hpp>

#include "app/commands.h"
#include "app/game.h"
#include "engine/engine.h"
#include "game/economy/checking_gold_offline.h"
#include "game/economy/gold_offline_popup.h"

namespace purrlox {
using nlohmann::ordered_json;

namespace {
void DumpOffers(Game& g, ordered_json& j) {
  engine::Engine& e = g.engine();
  auto* popup = e.scene.FindObjectOfType<GoldOfflinePopup>();
  if (!popup) {
    j["offline"] = nullptr;
    return;
  }
  ordered_json offline = {{"value", popup->currentValue}};
  if (auto* check = popup->parts.checkingGoldOffline; check && check->lastOffline) {
    const OfflineSummary& s = *check->lastOffline;
    offline["away"] = s.secondsAway;
    offline["paid"] = s.paidSeconds;
    offline["x2Seconds"] = s.x2Seconds;
    offline["capped"] = s.capped;
  }
  j["offline"] = std::move(offline);
}
}  // namespace

void RegisterOffersCommands() { DumpParts().push_back(DumpOffers); }

}  // namespace purrlox
