// The language popup's logic.
#include "game/ui/language_popup.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/core/singletons.h"
#include "game/persistence/settings_keys.h"
#include "game/ui/language_button.h"
#include "game/core/language_controller.h"
#include "game/core/language_table.h"

namespace purrlox {

void LanguagePopup::OnEnable() {
  currentLanguage = StoredLanguage(engine());
  MarkButtons();
}

void LanguagePopup::OnButtonLanguage(int language) {
  currentLanguage = static_cast<purrlox::MyLanguage>(language);
  MarkButtons();
}

void LanguagePopup::OnClosePopup() {
  engine::Debug::Log("Language close ...");
  engine().settings.SetInt(PrefKey::CurrentLanguage, static_cast<int>(currentLanguage));
  if (LanguageController* controller = SimpleSingleton<LanguageController>::Instance(engine()))
    controller->UpdateLanguageUI();
  gameObject().SetActive(false);
}

void LanguagePopup::MarkButtons() {
  for (size_t i = 0; i < languageButtons.size(); ++i)
    if (languageButtons[i]) languageButtons[i]->SetSelected(static_cast<int>(i) == static_cast<int>(currentLanguage));
}

}  // namespace purrlox
