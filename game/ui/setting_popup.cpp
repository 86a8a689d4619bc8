#include "game/ui/setting_popup.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "game/persistence/settings_keys.h"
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
