/*
 * Shows the stored sound and music settings as pictures, flips them on a tap and switches between
 * the tabbed pages. A toggle tells the sound controller, stores the choice and then redraws from
 * the settings, so no copy of the choice is kept here. Enabling the popup reports a tracking
 * event, redraws the pictures and returns to the first page.
 */
#include "game/ui/setting_popup.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/persistence/settings_keys.h"
#include "game/core/ui_kit.h"
#include "game/social/facebook_tracking.h"
#include "game/core/sound_controller.h"

namespace purrlox {

namespace {
constexpr const char* kSettingTap = "SETTING_TAP";
// A key that was never stored counts as on, so a new player starts with sound and music.
bool IsOn(engine::Engine& e, const char* key) { return e.settings.GetInt(key, 1) != 0; }
}  // namespace

void SettingPopup::Awake() {
  engine::CheckParts(*this, "SettingPopup",
                     {
                         {"soundBtn", parts.soundBtn},
                         {"musicBtn", parts.musicBtn},
                         {"pages[0]", parts.pages[0]},
                         {"pages[1]", parts.pages[1]},
                         {"pages[2]", parts.pages[2]},
                         {"tabs[0]", parts.tabs[0]},
                         {"tabs[1]", parts.tabs[1]},
                         {"tabs[2]", parts.tabs[2]},
                         {"tabTexts[0]", parts.tabTexts[0]},
                         {"tabTexts[1]", parts.tabTexts[1]},
                         {"tabTexts[2]", parts.tabTexts[2]},
                     });
}

void SettingPopup::Start() { RefreshPictures(); }

void SettingPopup::OnEnable() {
  FacebookTracking::SendEvent(engine(), kSettingTap);
  RefreshPictures();
  ShowPage(0);
}

void SettingPopup::ShowPage(int index) {
  // The tabs and toggles call in: a half-wired popup does not answer them.
  if (!isActiveAndEnabled() || index < 0 || index >= kPageCount) return;
  // An index out of range has returned by now, so the page shown and this field stay as they were.
  page = index;
  namespace P = ui_kit::Palette;
  const engine::Color chosen = P::Green, other = engine::Color::Hex(0xFBEBD3);
  const engine::Color chosenText = P::Light, otherText = P::Cocoa;
  // One pass sets every page and tab, so exactly one page is active: index 1 shows pages[1],
  // colours its tab green and puts the other two back.
  for (int i = 0; i < kPageCount; ++i) {
    parts.pages[i]->SetActive(i == index);
    parts.tabs[i]->color = i == index ? chosen : other;
    parts.tabTexts[i]->color = i == index ? chosenText : otherText;
  }
}

void SettingPopup::RefreshPictures() {
  // A call on a closed popup can be dropped, since OnEnable redraws on the next opening.
  if (!isActiveAndEnabled()) return;
  engine::Engine& e = engine();
  parts.soundBtn->sprite = IsOn(e, PrefKey::Sound) ? soundOn : soundOff;
  parts.musicBtn->sprite = IsOn(e, PrefKey::Music) ? musicOn : musicOff;
}

void SettingPopup::ChangeSoundOption() {
  engine::Engine& e = engine();
  // A stored 1 or a missing key gives false here, so the effects are muted and 0 is stored; the
  // next tap reverses both.
  const bool on = !IsOn(e, PrefKey::Sound);
  if (SoundController* sound = SoundController::instance(engine())) sound->MuteSFX(!on);
  e.settings.SetInt(PrefKey::Sound, on ? 1 : 0);
  RefreshPictures();
}

void SettingPopup::ChangeMusicOption() {
  engine::Engine& e = engine();
  const bool on = !IsOn(e, PrefKey::Music);
  if (SoundController* sound = SoundController::instance(engine())) sound->MuteMusic(!on);
  // Stored even when there is no controller to mute, and before the redraw, which reads this value
  // back.
  e.settings.SetInt(PrefKey::Music, on ? 1 : 0);
  RefreshPictures();
}

void SettingPopup::OpenFB() { engine().OpenURL(facebookUrl); }

void SettingPopup::OpenInstagram() { engine().OpenURL(instagramUrl); }

void SettingPopup::OnButtonLanguage() {
  // Hidden first, so the two popups are not open together. With no callback set, the settings
  // simply close.
  gameObject().SetActive(false);
  if (openLanguagePopup) openLanguagePopup();
}

}  // namespace purrlox
