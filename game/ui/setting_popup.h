// The settings popup: sound and music toggles, the language choice and the two
// links to the game's pages on a social network and on a photo network, with
// further pages (saves, display) chosen by the tabs at its top.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace purrlox {

class SettingPopup : public engine::Component {
 public:
  // The general, saves and display pages behind the tabs, in that order.
  static constexpr int kPageCount = 3;

  // The popup's own objects, wired by its builder and checked when it wakes.
  struct Parts {
    engine::Image* soundBtn = nullptr;
    engine::Image* musicBtn = nullptr;
    // One page per tab, in the same order; the first shows each time the popup opens.
    std::array<engine::GameObject*, kPageCount> pages{};
    std::array<engine::Image*, kPageCount> tabs{};
    std::array<engine::Text*, kPageCount> tabTexts{};
  };
  Parts parts;
  std::string soundOn = "art/ui/icon_sound_on", soundOff = "art/ui/icon_sound_off";
  std::string musicOn = "art/ui/icon_music_on", musicOff = "art/ui/icon_music_off";
  // The game's pages (scene settings).
  std::string facebookUrl = "https://purrlox.example.org/community";
  std::string instagramUrl = "https://purrlox.example.org/photos";
  // Opens the language popup (the main screen's OpenLanguagePopup).
  std::function<void()> openLanguagePopup;

  void Awake() override;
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
  // Shows page `index` (ignored when out of range) and marks its tab.
  void ShowPage(int index);
  int CurrentPage() const { return page; }

 private:
  int page = 0;
};

}  // namespace purrlox
