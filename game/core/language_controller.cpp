// Language choice, fonts and the refresh of localised texts.
#include "game/core/language_controller.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/core/language_image.h"
#include "game/core/language_text.h"
#include "game/core/my_language.h"

namespace purrlox {

// The language has to be stored before UpdateLanguageUI runs, because UpdateFont reads it back
// from the settings. On a first start with device language "ja-JP", 6 is stored and the font
// becomes KRFont. A key that already exists is left alone, so a later start keeps the earlier
// choice.
void LanguageController::Start() {
  gameObject().DontDestroyOnLoad();
  auto& settings = engine().settings;
  if (!settings.HasKey(currentLanguagePref)) {
    purrlox::MyLanguage language = purrlox::LanguageForDevice(engine().deviceLanguage);
    engine::Debug::Log("Language = " + std::string(purrlox::MyLanguageName(language)));
    settings.SetInt(currentLanguagePref, static_cast<int>(language));
  }
  // Texts of this scene were enabled before the language and font were known.
  UpdateLanguageUI();
}

// A missing key reads as 0, English. A stored value outside the enum also ends in default and gets
// ENFont.
void LanguageController::UpdateFont() {
  switch (static_cast<purrlox::MyLanguage>(engine().settings.GetInt(currentLanguagePref, 0))) {
    case purrlox::MyLanguage::THAILAND: currentFont = THFOnt; break;
    case purrlox::MyLanguage::KOREAN:
    case purrlox::MyLanguage::JAPANESE:
    case purrlox::MyLanguage::CHINESE: currentFont = KRFont; break;  // the CJK font covers Chinese
    case purrlox::MyLanguage::VIETNAMESE: currentFont = VIFont; break;
    case purrlox::MyLanguage::RUSSIAN: currentFont = RUFont; break;
    default: currentFont = ENFont; break;
  }
}

void LanguageController::UpdateLanguageUI() {
  // Comes before the loop over the texts, since each Refresh there applies a font along with the
  // wording.
  UpdateFont();
  for (LanguageImage* image : engine().scene.FindObjectsOfType<LanguageImage>()) image->Refresh();
  std::vector<LanguageText*> texts = engine().scene.FindObjectsOfType<LanguageText>();
  engine::Debug::LogDebug("update language = " + std::to_string(texts.size()));
  for (LanguageText* text : texts) text->Refresh();
}

}  // namespace purrlox
