// Language choices of the popup.
#include "game/ui/language_button.h"

#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "engine/ui/image.h"
#include "game/core/singletons.h"
#include "game/ui/language_popup.h"

namespace purrlox {

namespace {
// These replace the image's colour outright, so the builder's cream lasts only until the first
// ShowSelection.
constexpr engine::Color kSelectedTint{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kNormalTint{1, 1, 1, 1};
}  // namespace

void LanguageButton::Awake() {
  engine::CheckParts(*this, "LanguageButton", {{"thisImage", parts.thisImage}, {"overlay", parts.overlay}});
}

// Until SetSelected has been called, `selection` is empty and the card keeps its built look.
void LanguageButton::OnEnable() {
  if (selection) ShowSelection();
}

void LanguageButton::Start() {
  if (!purrlox::IsKnownLanguage(thisLanguage)) return;
  parts.thisImage->sprite = flag[static_cast<size_t>(thisLanguage)];
}

void LanguageButton::OnButtonPressed() {
  if (LanguagePopup* popup = SimpleSingleton<LanguagePopup>::Instance(engine()))
    popup->OnButtonLanguage(static_cast<int>(thisLanguage));
}

// The state is stored before the active check, so a choice marked while hidden shows it on its
// next OnEnable.
void LanguageButton::SetSelected(bool selected) {
  selection = selected;
  if (isActiveAndEnabled()) ShowSelection();
}

// Reads the optional without a test, so callers must make sure it holds a value.
void LanguageButton::ShowSelection() {
  parts.thisImage->color = *selection ? kSelectedTint : kNormalTint;
  parts.overlay->SetActive(*selection);
}

}  // namespace purrlox
