// Language choices of the popup.
#include "game/ui/language_button.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "game/core/singletons.h"
#include "game/ui/language_popup.h"

namespace purrlox {

namespace {
constexpr engine::Color kSelectedTint{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kNormalTint{1, 1, 1, 1};
}  // namespace

void LanguageButton::Start() {
  if (!thisImage || !purrlox::IsKnownLanguage(thisLanguage)) return;
  thisImage->sprite = flag[static_cast<size_t>(thisLanguage)];
}

void LanguageButton::OnButtonPressed() {
  if (LanguagePopup* popup = SimpleSingleton<LanguagePopup>::Instance(engine()))
    popup->OnButtonLanguage(static_cast<int>(thisLanguage));
}

void LanguageButton::SetSelected(bool selected) {
  if (thisImage) thisImage->color = selected ? kSelectedTint : kNormalTint;
  if (overlay) overlay->SetActive(selected);
}

}  // namespace purrlox
