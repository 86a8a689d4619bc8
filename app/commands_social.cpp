// Driver commands of the accounts ("online on|off": the device's network
// reachability; "settle": wait for the account services) and their part of the
// dump: the social login, the cloud save's state, the last share and the
// cross-promotion list.
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/commands.h"
#include "app/game.h"
#include "engine/engine.h"
#include "game/ads/x_cross_promote.h"
#include "game/persistence/settings_keys.h"
#include "game/social/play_fab_login.h"
#include "game/social/share_support.h"
#include "services/service_hub.h"

namespace purrlox {
using nlohmann::ordered_json;

namespace {
void DumpAccounts(Game& g, ordered_json& j) {
  engine::Engine& e = g.engine();
  services::ServiceHub& hub = g.services();
  PlayFabLogin* cloud = PlayFabLogin::instance(e);
  ordered_json a;
  a["socialLoggedIn"] = hub.SocialLogin().IsLoggedIn();
  a["fbId"] = e.settings.GetString(PrefKey::FbId);
  a["fbName"] = e.settings.GetString(PrefKey::FbName);
  a["cloudLoggedIn"] = hub.Cloud().IsClientLoggedIn();
  a["playFabId"] = e.settings.GetString(PrefKey::PlayFabID);
  a["baseVersion"] = hub.Cloud().BaseVersion();
  a["lastUpload"] = cloud ? cloud->LastUpload() : "";
  ShareSupport* share = ShareSupport::instance(e);
  a["shared"] = share ? share->LastSharedText() : "";
  a["clipboard"] = e.clipboardText;
  j["accounts"] = std::move(a);
  if (XCrossPromote* promote = XCrossPromote::instance(e)) {
    ordered_json games = ordered_json::array();
    for (const auto& g : promote->crossPromoteGameDatas)
      games.push_back({{"title", g.title}, {"picture", !g.sprite.empty()}});
    j["crossPromote"] = {{"games", std::move(games)},
                         {"max", promote->maxPromote},
                         {"current", promote->currentPromote},
                         {"showing", promote->showingGameData ? ordered_json(promote->showingGameData->title)
                                                              : ordered_json()}};
  }
}
}  // namespace

void RegisterSocialCommands() {
  auto& t = Commands();
  t["online"] = [](CommandContext& c) {
    if (c.args.size() != 1 || (c.args[0] != "on" && c.args[0] != "off")) {
      c.error = "usage: online on|off";
      return false;
    }
    c.game.engine().internetReachable = c.args[0] == "on";
    return true;
  };
  // "settle [S]": runs frames until the account services have answered every call
  // (at most S real seconds, default 10), for sessions against a real server.
  t["settle"] = [](CommandContext& c) {
    const double limit = c.args.empty() ? 10 : std::atof(c.args[0].c_str());
    services::ServiceHub& hub = c.game.services();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    int quiet = 0;
    while (quiet < 3) {
      c.game.Step();
      quiet = hub.Cloud().PendingCalls() == 0 && hub.SocialLogin().PendingCalls() == 0 ? quiet + 1 : 0;
      if (std::chrono::steady_clock::now() > end) {
        c.error = "the account services are still busy";
        return false;
      }
      if (quiet == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  };
  DumpParts().push_back(DumpAccounts);
}

}  // namespace purrlox
