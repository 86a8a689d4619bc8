// The booster window: one row per booster of the shipped table, buyable rows on
// top, the player's current fishing and discount bonus in two summary lines, and
// a badge shown after a purchase.
#pragma once
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/parts.h"
#include "engine/scene/scene.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace purrlox {

class BoosterItem;
class EconomyTexts;
class PlayerData;
struct BoosterCollection;

class BoosterPopup : public engine::Component {
 public:
  BoosterCollection* boosterCollection = nullptr;
  // The window's objects, wired by its builder.
  struct Parts {
    engine::Prefab boosterItemPrefab;  // builds one row (an object holding a BoosterItem)
    engine::GameObject* container = nullptr;
    engine::GameObject* notify = nullptr;  // the badge on the window's button
    engine::Text* fishingEarningText = nullptr;
    engine::Text* discountText = nullptr;
  };
  Parts parts;
  std::vector<BoosterItem*> boosters;  // in table order
  PlayerData* playerData = nullptr;
  std::shared_ptr<const EconomyTexts> texts;

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  // Creates a row for every booster of the table, in order, then sorts them.
  void SetupPopup();
  // Moves the buyable rows to the top (they end in reverse table order), the others after them.
  void Sort();
  // Shows the purchase badge.
  void UpdateNotify();
  // The row shown first in the list, or null.
  BoosterItem* GetFirst();
  // True when every part is wired (checked, and a missing one logged, once).
  bool HasParts();

 private:
  void WriteSummaries();
  void MoveToFirstSibling(engine::GameObject& row);
  engine::GameObject* sortStash = nullptr;
  engine::PartsOnce partsCheck;
};

}  // namespace purrlox
