/*
 * Runs one row of the booster window, from display to purchase. Setup binds a table row and the
 * buy button, and CheckState derives the owned, buyable or locked look from the player's data. A
 * press leads to BuyBooster, which checks again, changes the player's data, pays, and then raises
 * BuyBoosterEvent, on which enabled rows run CheckState again. The parts must be wired before
 * Setup, which uses them unchecked.
 */
#include "game/economy/booster_item.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/config/tables.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/economy/booster_effects.h"
#include "game/economy/economy_texts.h"
#include "game/economy/gold_controller.h"
#include "game/config/template_list.h"
#include "game/persistence/data_key.h"
#include "game/persistence/player_data.h"
#include "game/persistence/settings_keys.h"

namespace purrlox {

namespace {
void ShowButton(engine::Button* b, bool shown) { b->gameObject().SetActive(shown); }
}  // namespace

std::string BoosterTitle(const engine::Engine& e, const EconomyTexts* texts, const Booster& booster) {
  const auto kind =
      booster.boosterType == BoosterType::FishingEarning ? purrlox::TextName::fishing : purrlox::TextName::discount;
  const std::string name = texts ? texts->Get(e, kind) : std::string(purrlox::TextNameKey(kind));
  return name + "(lv." + std::to_string(booster.level) + ")";
}

// Looks the data up on first use and keeps the pointer; while the service or the data is missing
// it returns null and the next call tries again.
PlayerData* BoosterItem::Player() {
  if (!playerData)
    if (auto* data = GetService<DataService>(*this)) playerData = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  return playerData;
}

bool BoosterItem::HasParts() {
  return partsCheck.Check(*this, "BoosterItem",
                          {{"boosterName", parts.boosterName},
                           {"boosterDescription", parts.boosterDescription},
                           {"buyButton", parts.buyButton},
                           {"boosterIcon", parts.boosterIcon},
                           {"ownedIcon", parts.ownedIcon},
                           {"lockedIcon", parts.lockedIcon},
                           {"priceText", parts.priceText}});
}

void BoosterItem::Awake() { HasParts(); }

void BoosterItem::OnEnable() {
  Player();
  engine().events.Subscribe<BuyBoosterEvent>(this, this);
  // The row can be enabled before Setup has given it a booster; both calls then return without
  // touching the parts.
  CheckState();
  UpdateLanguage();
}

void BoosterItem::OnDisable() { engine().events.Unsubscribe<BuyBoosterEvent>(static_cast<engine::EventListener<BuyBoosterEvent>*>(this)); }

void BoosterItem::Setup(const Booster* newBooster) {
  if (!templateList)
    if (auto* data = GetService<DataService>(*this)) templateList = data->GetSingleData<TemplateList>(DataKey::TEMPLATE);
  booster = newBooster;
  UpdateLanguage();
  if (booster) {
    parts.boosterIcon->sprite = booster->image;
    parts.boosterIcon->SetNativeSize();
    if (booster->cost == 0)
      parts.priceText->text = texts ? texts->Get(engine(), purrlox::TextName::free) : "free";
    else
      parts.priceText->text =
          templateList ? templateList->ParseToStringNoDecimal(booster->cost) : std::to_string(booster->cost);
  }
  // A row may be set up more than once. Without removing the earlier listener, one press would run
  // BuyBooster several times; 0 means none was added yet.
  if (buyListener) parts.buyButton->onClick.RemoveListener(buyListener);
  buyListener = parts.buyButton->onClick.AddListener([this] { BuyBooster(); });
  CheckState();
}

void BoosterItem::CheckState() {
  if (!booster) return;
  PlayerData* player = Player();
  if (!player) return;
  // Ownership is tested first, so a bought booster shows as owned whatever the player's level is.
  if (IsBoosterOwned(*player, *booster)) {
    parts.ownedIcon->SetActive(true);
    ShowButton(parts.buyButton, false);
    parts.lockedIcon->SetActive(false);
    return;
  }
  parts.ownedIcon->SetActive(false);
  // With the player at level 1, a level 2 booster passes (1 + 1 < 2 is false) and a level 3
  // booster is locked (2 < 3). A kind the game does not know is locked at every level.
  if (!IsKnownBoosterType(booster->boosterType) ||
      PlayerBoosterLevel(*player, booster->boosterType) + 1 < booster->level) {
    ShowButton(parts.buyButton, false);
    parts.lockedIcon->SetActive(true);
    return;
  }
  ShowButton(parts.buyButton, true);
  parts.lockedIcon->SetActive(false);
  // A price above the balance leaves the button visible but inactive, which sets such a row apart
  // from a locked one.
  parts.buyButton->interactable = booster->cost == 0 || booster->cost <= player->Gold;
}

// Uses the same ownership and ladder rules as CheckState but leaves out the price, so BuyBooster
// compares the cost with the balance separately.
bool BoosterItem::isCanBuy() {
  PlayerData* player = Player();
  if (!booster || !player) return false;
  return !IsBoosterOwned(*player, *booster) && IsKnownBoosterType(booster->boosterType) &&
         PlayerBoosterLevel(*player, booster->boosterType) + 1 >= booster->level;
}

void BoosterItem::UpdateLanguage() {
  if (!booster) return;
  // Kinds other than FishingEarning get the discount wording.
  const bool fishing = booster->boosterType == BoosterType::FishingEarning;
  const engine::Engine& e = engine();
  auto text = [&](purrlox::TextName name) {
    return texts ? texts->Get(e, name) : std::string(purrlox::TextNameKey(name));
  };
  const std::string percent = BoosterPercentText(booster->value);
  parts.boosterName->text = BoosterTitle(e, texts, *booster);
  parts.boosterName->font = EconomyTexts::Font(e);
  const auto name = fishing ? purrlox::TextName::finishEarningInscrease : purrlox::TextName::allCatsOff;
  parts.boosterDescription->text = texts ? texts->Format(e, name, percent) : text(name);
  parts.boosterDescription->font = EconomyTexts::Font(e);
}

void BoosterItem::BuyBooster() {
  PlayerData* player = Player();
  if (!booster || !player) return;
  // The button's state may be stale (a double press, gold spent elsewhere since the
  // row was drawn): the purchase checks ownership, the ladder and the balance itself.
  if (!isCanBuy()) {
    engine::Debug::Log("booster not buyable");
    CheckState();
    return;
  }
  auto* wallet = Singleton<GoldController>::Instance(engine());
  if (booster->cost > 0 && booster->cost > wallet->GetGold()) {
    engine::Debug::Log("not enough gold");
    CheckState();
    return;
  }
  // isCanBuy has let only the two known kinds through, so the other branch is always
  // FishingEarning.
  if (booster->boosterType == BoosterType::ShopDiscount)
    player->discountShopLevel += 1;
  else
    player->fishingEarnLevel += 1;
  player->boostersUnlocked.push_back(booster->ID);
  auto& settings = engine().settings;
  // Appends "-" and the ID to the stored text, so the IDs noted by earlier purchases stay in it.
  settings.SetString(PrefKey::NewBooster, settings.GetString(PrefKey::NewBooster) + "-" + booster->ID);
  wallet->SpendGold(booster->cost);
  engine::Debug::Log("buy booster");
  // Raised after the level, the ownership and the payment are recorded, because the listening rows
  // read them at once: the next rung can unlock and rows now too dear become inactive.
  Raise(BuyBoosterEvent{});
  parts.ownedIcon->SetActive(true);
  parts.buyButton->gameObject().SetActive(false);
  parts.buyButton->transform().localScale = {1, 1};
  // Its listeners may read the player's level, as the window's summary lines do, so it too has to
  // come after the level is raised.
  OnBuyItem();
  wallet->UpdateGoldInfo();
}

}  // namespace purrlox
