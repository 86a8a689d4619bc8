#include "game/economy/booster_popup.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/config/tables.h"
#include "game/core/service_center.h"
#include "game/economy/booster_effects.h"
#include "game/economy/booster_item.h"
#include "game/economy/economy_texts.h"
#include "game/persistence/data_key.h"
#include "game/persistence/player_data.h"

namespace purrlox {

bool BoosterPopup::HasParts() {
  return partsCheck.Check(*this, "BoosterPopup",
                          {{"boosterItemPrefab", parts.boosterItemPrefab.build ? &parts.boosterItemPrefab : nullptr},
                           {"container", parts.container},
                           {"notify", parts.notify},
                           {"fishingEarningText", parts.fishingEarningText},
                           {"discountText", parts.discountText}});
}

// A popup that is not whole hides itself when it wakes.
void BoosterPopup::Awake() {
  if (!HasParts()) gameObject().SetActive(false);
}

void BoosterPopup::Start() {
  if (!boosterCollection)
    if (auto* data = GetService<DataService>(*this))
      boosterCollection = data->GetSingleData<BoosterCollection>(DataKey::BOOSTER_COLLECTION);
  SetupPopup();
}

void BoosterPopup::SetupPopup() {
  if (!boosterCollection) return;
  engine::GameObject* container = parts.container;
  for (const Booster& b : boosterCollection->list) {
    engine::GameObject* row =
        engine().scene.Instantiate(parts.boosterItemPrefab, container, container->transform.Position());
    auto* item = row->GetComponent<BoosterItem>();
    // Every row is built from the same template: one that is not whole leaves the list empty.
    if (!item || !item->HasParts()) {
      if (!item) engine::Debug::LogError("boosters: the row template carries no BoosterItem");
      engine().scene.Destroy(row);
      break;
    }
    item->texts = texts.get();
    boosters.push_back(item);
    // A purchase raises a level, so the two summary lines change with it.
    item->OnBuyItem.Add(this, [this] {
      UpdateNotify();
      WriteSummaries();
    });
    row->transform.localPosition = {};
    if (auto* rt = engine::RectTransform::Of(*row)) rt->anchoredPosition = {};
    row->transform.localScale = {1, 1};
    item->Setup(&b);
    // Named after the booster, so a row and its button can be found by name.
    row->name = b.ID + "Row";
    item->parts.buyButton->gameObject().name = "buy" + b.ID;
  }
  Sort();
}

void BoosterPopup::MoveToFirstSibling(engine::GameObject& row) {
  // Objects keep their sibling order; moving the others through a holder below
  // the same parent puts them back after `row` without changing whether they are shown.
  engine::GameObject* parent = row.Parent();
  if (!parent) return;
  if (!sortStash || sortStash->Parent() != parent) sortStash = engine().scene.CreateObject("(sort)", parent);
  std::vector<engine::GameObject*> others;
  for (engine::GameObject* child : parent->Children())
    if (child != &row && child != sortStash) others.push_back(child);
  for (engine::GameObject* o : others) o->SetParent(sortStash, false);
  for (engine::GameObject* o : others) o->SetParent(parent, false);
  // The empty holder goes last so the first child is always a row.
  sortStash->SetParent(nullptr, false);
  sortStash->SetParent(parent, false);
}

void BoosterPopup::Sort() {
  for (BoosterItem* item : boosters)
    if (item->isCanBuy()) MoveToFirstSibling(item->gameObject());
}

void BoosterPopup::UpdateNotify() { parts.notify->SetActive(true); }

BoosterItem* BoosterPopup::GetFirst() {
  // May be asked before the window was ever shown.
  if (!HasParts()) return nullptr;
  for (engine::GameObject* child : parts.container->Children())
    if (auto* item = child->GetComponent<BoosterItem>()) return item;
  return nullptr;
}

void BoosterPopup::OnEnable() {
  WriteSummaries();
  if (!boosters.empty()) Sort();
}

void BoosterPopup::WriteSummaries() {
  if (!playerData)
    if (auto* data = GetService<DataService>(*this)) playerData = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  if (!playerData) return;
  const engine::Engine& e = engine();
  EconomyTexts fallback;
  const EconomyTexts& t = texts ? *texts : fallback;
  // A level without a row in the table shows as no bonus, as the payout and prices treat it.
  auto summary = [&](engine::Text* out, BoosterType type, int level, purrlox::TextName none, purrlox::TextName format) {
    const Booster* b = level >= 1 && boosterCollection ? FindBooster(*boosterCollection, type, level) : nullptr;
    out->text = b ? t.Format(e, format, BoosterPercentText(b->value)) : t.Get(e, none);
    out->font = EconomyTexts::Font(e);
  };
  if (!boosterCollection)
    if (auto* data = GetService<DataService>(*this))
      boosterCollection = data->GetSingleData<BoosterCollection>(DataKey::BOOSTER_COLLECTION);
  summary(parts.fishingEarningText, BoosterType::FishingEarning, playerData->fishingEarnLevel,
          purrlox::TextName::noFishingEarning, purrlox::TextName::finishEarningInscrease);
  summary(parts.discountText, BoosterType::ShopDiscount, playerData->discountShopLevel, purrlox::TextName::noDiscount,
          purrlox::TextName::allCatsOff);
}

}  // namespace purrlox
