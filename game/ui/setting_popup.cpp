#include "game/ui/setting_popup.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/persistence/settings_keys.h"
#include "game/core/ui_kit.h"
#include "game/social/facebook_tracking.h"
#include "game/core/sound_controller.h"

namespace purrlox {

namespace {
constexpr const char* kSettingTap = "SETTING_TAP";
bool IsOn(engine::Engine& e, const char* key) { return e.settings.GetInt(key, 1) != 0; }
}  // namespace

void SettingPopup::Start() { RefreshPictures(); }

void SettingPopup::OnEnable() {
  FacebookTracking::SendEvent(engine(), kSettingTap);
  RefreshPictures();
  ShowPage(0);
}

void SettingPopup::ShowPage(int index) {
  if (index < 0 || index >= static_cast<int>(pages.size())) return;
  page = index;
  namespace P = ui_kit::Palette;
  const engine::Color chosen = P::Green, other = engine::Color::Hex(0xFBEBD3);
  const engine::Color chosenText = P::Light, otherText = P::Cocoa;
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
    if (pages[i]) pages[i]->SetActive(i == index);
    if (i < static_cast<int>(tabs.size()) && tabs[i]) tabs[i]->color = i == index ? chosen : other;
    if (i < static_cast<int>(tabTexts.size()) && tabTexts[i]) tabTexts[i]->color = i == index ? chosenText : otherText;
  }
}

void SettingPopup::RefreshPictures() {
  engine::Engine& e = engine();
  if (soundBtn) soundBtn->sprite = IsOn(e, PrefKey::Sound) ? soundOn : soundOff;
  if (musicBtn) musicBtn->sprite = IsOn(e, PrefKey::Music) ? musicOn : musicOff;
}

void SettingPopup::ChangeSoundOption() {
  engine::Engine& e = engine();
  const bool on = !IsOn(e, PrefKey::Sound);
  if (SoundController* sound = SoundController::instance(engine())) sound->MuteSFX(!on);
  e.settings.SetInt(PrefKey::Sound, on ? 1 : 0);
  RefreshPictures();
}

void SettingPopup::ChangeMusicOption() {
  engine::Engine& e = engine();
  const bool on = !IsOn(e, PrefKey::Music);
  if (SoundController* sound = SoundController::instance(engine())) sound->MuteMusic(!on);
  e.settings.SetInt(PrefKey::Music, on ? 1 : 0);
  RefreshPictures();
}

void SettingPopup::OpenFB() { engine().OpenURL(facebookUrl); }

void SettingPopup::OpenInstagram() { engine().OpenURL(instagramUrl); }

void SettingPopup::OnButtonLanguage() {
  gameObject().SetActive(false);
  if (openLanguagePopup) openLanguagePopup();
}

}  // namespace purrlox
