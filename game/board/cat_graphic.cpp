#include "game/board/cat_graphic.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/board/cat.h"
#include "game/board/cat_data_collection.h"

namespace purrlox {

void CatGraphic::OnEnable() {
  if (!cat) cat = gameObject().GetComponentInParent<Cat>();
  if (cat) cat->catGraphic = this;
  Subscribe();
}

void CatGraphic::Subscribe() {
  if (!cat) return;
  auto redraw = [this] { ChangeGraphic(); };
  cat->OnUpdateLevel.Add(this, redraw);
  cat->OnUnlockCat.Add(this, redraw);
  cat->OnFishing.Add(this, redraw);
  cat->OnSpot.Add(this, redraw);
}

void CatGraphic::Start() {
  if (!eggIcon) eggIcon = gameObject().GetComponent<engine::SpriteRenderer>();
  ChangeGraphic();
}

void CatGraphic::OnDisable() {
  if (cat) {
    cat->OnUpdateLevel.Clear();
    cat->OnUnlockCat.Clear();
    cat->OnFishing.Clear();
    cat->OnSpot.Clear();
    cat->OnCatchFish.Clear();
    cat->OnRest.Clear();
    cat->OnCollectGold.Clear();
  }
  if (textNameAnimation) textNameAnimation->SetActive(false);
}

void CatGraphic::ChangeGraphic() {
  if (!cat) return;
  const CatGameData& data = cat->GetData();
  if (textName) textName->text = data.catName;
  if (unlockButton) unlockButton->SetActive(cat->isEgg);
  if (eggIcon) eggIcon->sprite = cat->isEgg ? data.EggImage : data.catIcon;
}

void CatGraphic::ShowName() {
  StopCoroutine("HideName");
  if (textNameAnimation) textNameAnimation->SetActive(true);
}

void CatGraphic::HideName() {
  StopCoroutine("HideName");
  StartCoroutine("HideName", HideNameLater());
}

engine::Routine CatGraphic::HideNameLater() {
  co_await engine::Wait(1.5);
  if (textNameAnimation) textNameAnimation->SetActive(false);
}

bool CatGraphic::IsNameShown() const { return textNameAnimation && textNameAnimation->activeSelf(); }

}  // namespace purrlox
