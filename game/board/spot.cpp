#include "game/board/spot.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/board/cat.h"

namespace purrlox {

void Spot::OnEnable() {
  if (catNumber) numberText = catNumber->GetComponentInChildren<engine::Text>(true);
}

void Spot::AddCat(Cat* newCat) {
  cat = newCat;
  cat->OnUpdateLevel.Add(this, [this] { UpgradeCat(); });
  UpgradeCat();
  if (catNumber) catNumber->SetActive(true);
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
  if (catNumber) catNumber->SetActive(false);
  dummy = nullptr;
}

void Spot::RemoveDummyCat() { dummy = nullptr; }

void Spot::UpgradeCat() {
  if (numberText && cat) numberText->text = std::to_string(cat->level);
}

bool Spot::IsShown() const { return gameObject().activeSelf(); }

}  // namespace purrlox
