// The localisation table component.
#include "game/core/language_table.h"

#include "engine/engine.h"
#include "game/persistence/settings_keys.h"

namespace purrlox {

purrlox::MyLanguage StoredLanguage(const engine::Engine& e) {
  return static_cast<purrlox::MyLanguage>(e.settings.GetInt(PrefKey::CurrentLanguage, 0));
}

void LanguageTable::Awake() { EnsureLoaded(); }

const std::string& LanguageTable::GetText(purrlox::TextName name) {
  EnsureLoaded();
  return define->GetText(name, StoredLanguage(engine()));
}

// A text component woken earlier in the same scene build may ask before Awake ran.
void LanguageTable::EnsureLoaded() {
  if (loaded) return;
  loaded = true;
  define = LanguageDefine::Shared(engine().resources.Root().string());
}

}  // namespace purrlox
