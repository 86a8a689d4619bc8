// The language choice window: opened from the settings, it marks the stored
// language, lets the player pick another, and stores the pick when closed.
// Reached through SimpleSingleton<LanguagePopup> while it is shown.
#pragma once
#include <array>

#include "engine/scene/component.h"
#include "game/core/my_language.h"

namespace purrlox {

class LanguageButton;

class LanguagePopup : public engine::Component {
 public:
  // Wired by its builder and checked when the popup wakes.
  struct Parts {
    std::array<LanguageButton*, purrlox::myLanguageCount> languageButtons{};  // index i: language value i
  };
  Parts parts;
  purrlox::MyLanguage currentLanguage = purrlox::MyLanguage::ENGLISH;  // selected, not yet stored

  void Awake() override;
  // Selects the stored language.
  void OnEnable() override;
  // Selects `language` (a MyLanguage value) without storing it.
  void OnButtonLanguage(int language);
  // Stores the selected language, refreshes the localised texts and pictures, and hides the popup.
  void OnClosePopup();

 private:
  void MarkButtons();
};

}  // namespace purrlox
