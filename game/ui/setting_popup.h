// The settings popup: sound and music toggles, the language choice and the two
// links to the game's pages on a social network and on a photo network.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class Image;
}

namespace purrlox {

class SettingPopup : public engine::Component {
 public:
  engine::Image* soundBtn = nullptr;
  engine::Image* musicBtn = nullptr;
  std::string soundOn = "art/ui/icon_sound_on", soundOff = "art/ui/icon_sound_off";
  std::string musicOn = "art/ui/icon_music_on", musicOff = "art/ui/icon_music_off";
  // The game's pages (scene settings).
  std::string facebookUrl = "https://purrlox.example.org/community";
  std::string instagramUrl = "https://purrlox.example.org/photos";
  // Opens the language popup (the main screen's OpenLanguagePopup).
  std::function<void()> openLanguagePopup;

  void Start() override;
  void OnEnable() override;

  void ChangeSoundOption();
  void ChangeMusicOption();
  void OpenFB();
  void OpenInstagram();
  // Hides the settings and opens the language popup.
  void OnButtonLanguage();
  // Shows the toggle pictures for the stored choices.
  void RefreshPictures();
};

}  // namespace purrlox
