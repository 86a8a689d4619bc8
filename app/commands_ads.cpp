// Driver commands of the rewarded videos ("ads P MODE": how provider P behaves for
// the rest of the script) and their part of the dump: the class-wide remote
// settings and whether each provider has a video ready.
#include <nlohmann/json.hpp>

#include "app/commands.h"
#include "app/game.h"
#include "game/ads/remote_setting_variables.h"
#include "services/service_hub.h"

namespace purrlox {
using nlohmann::ordered_json;

namespace {
void DumpAds(Game& g, ordered_json& j) {
  j["remote"] = {{"admob_order", RemoteSettingVariables::admob_order},
                 {"unity_order", RemoteSettingVariables::unity_order},
                 {"ironsrc_order", RemoteSettingVariables::ironsrc_order},
                 {"cb_order", RemoteSettingVariables::cb_order},
                 {"free_upgrade_times", RemoteSettingVariables::free_upgrade_times},
                 {"level_unlock_girlx5", RemoteSettingVariables::level_unlock_girlx5},
                 {"level_unlock_mouse", RemoteSettingVariables::level_unlock_mouse}};
  ordered_json ads = ordered_json::object();
  for (services::AdProvider p : services::kAdProviders)
    ads[std::string(1, services::ProviderLetter(p))] = g.services().AdReady(p);
  j["ads"] = std::move(ads);
}
}  // namespace

void RegisterAdsCommands() {
  auto& t = Commands();
  t["ads"] = [](CommandContext& c) {
    auto provider = c.args.size() == 2 ? services::ParseAdProvider(c.args[0]) : std::nullopt;
    auto mode = c.args.size() == 2 ? services::ParseAdTestMode(c.args[1]) : std::nullopt;
    if (!provider || !mode) {
      c.error = "usage: ads A|B|C|D ready|empty|fail|skip";
      return false;
    }
    c.game.services().SetAdTestMode(*provider, *mode);
    return true;
  };
  DumpParts().push_back(DumpAds);
}

}  // namespace purrlox
