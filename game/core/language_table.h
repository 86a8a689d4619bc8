// The scene's localisation table as a single instance: the shipped texts of every
// language, looked up in the language stored under "CurrentLanguage".
#pragma once
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "game/core/language_define.h"

namespace engine {
class Engine;
}

namespace purrlox {

// The language stored under "CurrentLanguage", read afresh; ENGLISH when absent.
purrlox::MyLanguage StoredLanguage(const engine::Engine& e);

// Reached through Singleton<LanguageTable>; the scene object is named "LanguageDefine".
class LanguageTable : public engine::Component {
 public:
  // Loads the texts from the content folder.
  void Awake() override;

  // The text of `name` in the stored language ("" for a stored value outside 0 to 7).
  // Placeholders such as "{0}" are left for the caller to fill in.
  const std::string& GetText(purrlox::TextName name);

 private:
  void EnsureLoaded();
  std::shared_ptr<const purrlox::LanguageDefine> define;
  bool loaded = false;
};

}  // namespace purrlox
