// The language popup's logic.
#include "game/ui/language_popup.h"

#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "game/core/singletons.h"
#include "game/persistence/settings_keys.h"
#include "game/ui/language_button.h"
#include "game/core/language_controller.h"
#include "game/core/language_table.h"

namespace purrlox {

void LanguagePopup::Awake() {
  // One part per language, named after it.
  for (int value = 0; value < purrlox::myLanguageCount; ++value) {
    // Kept in a named local because CheckParts receives only a pointer to its characters, which
    // must stay valid during the call.
    const std::string name =
        "languageButtons[" + std::string(MyLanguageName(static_cast<purrlox::MyLanguage>(value))) + "]";
    engine::CheckParts(*this, "LanguagePopup", {{name.c_str(), parts.languageButtons[value]}});
  }
}

// Reads the setting again at each showing, so a pick that was never stored is dropped.
void LanguagePopup::OnEnable() {
  currentLanguage = StoredLanguage(engine());
  MarkButtons();
}

void LanguagePopup::OnButtonLanguage(int language) {
  currentLanguage = static_cast<purrlox::MyLanguage>(language);
  MarkButtons();
}

// The setting is written before the controller refreshes, so a refresh that reads the stored
// language finds the new one. Without a controller the pick is still stored and the popup still
// closes.
void LanguagePopup::OnClosePopup() {
  engine::Debug::Log("Language close ...");
  engine().settings.SetInt(PrefKey::CurrentLanguage, static_cast<int>(currentLanguage));
  if (LanguageController* controller = SimpleSingleton<LanguageController>::Instance(engine()))
    controller->UpdateLanguageUI();
  gameObject().SetActive(false);
}

void LanguagePopup::MarkButtons() {
  // The choices call in: a half-wired popup does not answer them.
  if (!isActiveAndEnabled()) return;
  // Sets each choice, not just the new one, which also clears the previous mark.
  for (int i = 0; i < purrlox::myLanguageCount; ++i)
    parts.languageButtons[i]->SetSelected(i == static_cast<int>(currentLanguage));
}

}  // namespace purrlox
