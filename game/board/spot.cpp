#include "game/board/spot.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "engine/ui/text.h"
#include "game/board/cat.h"

namespace purrlox {

void Spot::Awake() {
  engine::CheckParts(*this, "Spot", {{"catNumber", parts.catNumber}, {"numberText", parts.numberText}});
}

void Spot::AddCat(Cat* newCat) {
  cat = newCat;
  cat->OnUpdateLevel.Add(this, [this] { UpgradeCat(); });
  UpgradeCat();
  parts.catNumber->SetActive(true);
  if (isFishingSpot)
    cat->GoFishing();
  else
    cat->GoSpot();
  CatIn(cat);
}

void Spot::ClearSpot() {
  if (cat) {
    CatOut(cat);
    // Drops every listener of the cat's level, not only this spot's.
    cat->OnUpdateLevel.Clear();
  }
  cat = nullptr;
  parts.catNumber->SetActive(false);
  dummy = nullptr;
}

void Spot::RemoveDummyCat() { dummy = nullptr; }

void Spot::UpgradeCat() {
  if (cat) parts.numberText->text = std::to_string(cat->level);
}

bool Spot::IsShown() const { return gameObject().activeSelf(); }

}  // namespace purrlox
