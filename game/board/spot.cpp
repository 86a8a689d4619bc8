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
  ShowLabel(true);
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
  ShowLabel(false);
  dummy = nullptr;
}

void Spot::RemoveDummyCat() { dummy = nullptr; }

void Spot::UpgradeCat() {
  if (cat && enabled()) parts.numberText->text = std::to_string(cat->level);
}

// Only a spot that runs draws its label; one kept disabled for a missing part still
// holds its cat, so the board loses nothing.
void Spot::ShowLabel(bool on) {
  if (enabled()) parts.catNumber->SetActive(on);
}

bool Spot::IsShown() const { return gameObject().activeSelf(); }

}  // namespace purrlox
