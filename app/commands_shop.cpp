// The shop's and the levels' part of the dump: every shop entry with its level,
// discounted price and the button it shows ("buy", "gem", "lock", "ad"), the level
// the quick buy offers, and the experience the next player level requires (null at
// the top of the level table).
#include <nlohmann/json.hpp>

#include "app/commands.h"
#include "app/game.h"
#include "engine/engine.h"
#include "game/config/tables.h"
#include "game/economy/level_system.h"
#include "game/economy/shop_item.h"
#include "game/economy/shop_ui.h"

namespace purrlox {
using nlohmann::ordered_json;

namespace {
const char* ButtonName(ShopButton b) {
  switch (b) {
    case ShopButton::Buy: return "buy";
    case ShopButton::Gem: return "gem";
    case ShopButton::Lock: return "lock";
    case ShopButton::Ad: return "ad";
    case ShopButton::None: break;
  }
  return nullptr;
}

void DumpShop(Game& g, ordered_json& j) {
  engine::Engine& e = g.engine();
  ordered_json shop = {{"entries", ordered_json::array()}, {"quickBuyLevel", 0}};
  if (auto* ui = e.scene.FindObjectOfType<ShopUI>()) {
    for (ShopItem* item : ui->itemsList) {
      const char* button = ButtonName(item->ShownButton());
      shop["entries"].push_back({{"level", item->level},
                                 {"price", item->GetPriceWithDiscount()},
                                 {"button", button ? ordered_json(button) : ordered_json(nullptr)}});
    }
    shop["quickBuyLevel"] = ui->FindQuickBuyCat();
  }
  j["shop"] = std::move(shop);
  const EXPAndRewardsData* next = nullptr;
  if (auto* levels = e.scene.FindObjectOfType<LevelSystem>()) next = levels->NextLevelRow();
  j["expreq"] = next ? ordered_json(next->expreq) : ordered_json(nullptr);
}
}  // namespace

void RegisterShopCommands() { DumpParts().push_back(DumpShop); }

}  // namespace purrlox
