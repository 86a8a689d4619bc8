// The player's language: chosen once from the device language on the first start,
// stored under "CurrentLanguage", and the font that language's texts are drawn in.
// Survives scene loads; reached through SimpleSingleton<LanguageController>.
#pragma once
#include <string>

#include "engine/scene/component.h"
#include "game/persistence/settings_keys.h"

namespace purrlox {

class LanguageController : public engine::Component {
 public:
  std::string currentLanguagePref = PrefKey::CurrentLanguage;
  // Font names per group of languages (scene assets); an empty one means no font of its own.
  std::string ENFont;
  std::string VIFont;
  std::string RUFont;
  std::string KRFont;
  std::string THFOnt;
  std::string currentFont;  // empty: no current font, texts keep their own

  // Keeps the controller across scene loads, makes the first-start choice when no
  // language is stored yet, then sets the font and refreshes the texts already shown.
  void Start() override;

  // Sets currentFont from the stored language.
  void UpdateFont();
  // Sets the font, then refreshes every language picture and text that is shown.
  void UpdateLanguageUI();
};

}  // namespace purrlox
