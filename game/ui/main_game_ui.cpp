/*
 * Keeps the main screen in step with the player's record, the settings and the game's events.
 * Start fills the counters and hooks the gold controller, while OnEnable subscribes to the events
 * and repeats part of that filling on later enables. Event handlers mostly call small update
 * methods, which read the current record afresh instead of trusting a kept copy. Gold is the
 * exception: a coroutine moves the displayed amount towards the balance. Feature buttons are also
 * polled, since some of their conditions change without an event.
 */
#include "game/ui/main_game_ui.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/popup_layer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/config/tables.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/economy/gold_controller.h"
#include "game/economy/level_system.h"
#include "game/config/template_list.h"
#include "game/persistence/data_key.h"
#include "game/persistence/data_service.h"
#include "game/persistence/gold_boost_data.h"
#include "game/persistence/player_data.h"
#include "game/persistence/save_data.h"
#include "game/persistence/settings_keys.h"
#include "game/ui/info_popup.h"
#include "game/core/language_text.h"
#include "game/core/service_extension.h"
#include "game/core/sound_controller.h"

namespace purrlox {

namespace {
constexpr float kTallAspect = 1.7777778f;  // 16:9: taller screens place the top panel mid-height
constexpr float kNotificationRise = 300;    // reference units the notification floats up

// A missing label is skipped. UpdateFont comes after the new text has been set.
void SetText(const engine::Component& self, engine::Text* text, std::string value) {
  if (!text) return;
  text->text = std::move(value);
  UpdateFont(self, *text);
}

// Accepts null, so the optional objects can be passed without a test. It switches only on a real
// change, so the repeated polling does not toggle objects that are already right.
void Show(engine::GameObject* o, bool shown) {
  if (o && o->activeSelf() != shown) o->SetActive(shown);
}

// Judges the file by its first bytes, not by its extension. A file that cannot be opened, or is
// too short for either signature, counts as no picture.
bool LooksLikePicture(const std::string& path) {
  unsigned char head[8] = {};
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  const size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  const bool png = n >= 8 && head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G';
  const bool jpeg = n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
  return png || jpeg;
}

// Ends the tweens already running on the object first, so a grow and a shrink never pull at the
// same scale together.
void ScaleTo(engine::Engine& e, engine::GameObject* o, float s, float seconds) {
  if (!o) return;
  e.tweens.KillTarget(o);
  e.tweens.Scale(*o, {s, s}, seconds);
}
}  // namespace

// May return null; the callers then show a balance, gem count and level of zero.
PlayerData* MainGameUI::Player() const {
  // Fetched each time: the startup checks may replace the record after the first frame.
  auto* data = GetService<DataService>(*this);
  return data ? data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA) : nullptr;
}

const TemplateList& MainGameUI::Templates() const {
  // Static, so the returned reference stays valid after the call when the store has no rows.
  static const TemplateList plain;
  // The rows are kept for as long as the same store answers; a store without them is asked again.
  auto* data = GetService<DataService>(*this);
  if (data != templatesFrom || !templates) {
    templatesFrom = data;
    templates = data ? data->GetSingleData<TemplateList>(DataKey::TEMPLATE) : nullptr;
  }
  return templates ? *templates : plain;
}

double MainGameUI::Balance() const {
  const PlayerData* p = Player();
  return p ? p->Gold : 0;
}

void MainGameUI::Awake() {
  engine::CheckParts(*this, "MainGameUI",
                 {
                  {"goldText", parts.goldText},
                  {"gemText", parts.gemText},
                  {"goldAvgText", parts.goldAvgText},
                  {"levelText", parts.levelText},
                  {"x2Text", parts.x2Text},
                  {"gameNotification", parts.gameNotification},
                  {"notificationText", parts.notificationText},
                  {"playerNameText", parts.playerNameText},
                  {"levelProgress", parts.levelProgress},
                  {"goldIcon", parts.goldIcon},
                  {"gemIcon", parts.gemIcon},
                  {"topBar", parts.topBar},
                  {"topPanel", parts.topPanel},
                  {"roomBtn", parts.roomBtn},
                  {"yardBtn", parts.yardBtn},
                  {"notifyRoom", parts.notifyRoom},
                  {"profilePic", parts.profilePic},
                  {"catImage", parts.catImage},
                 });
}

void MainGameUI::Start() {
  engine::Engine& e = engine();
  if ((goldController = SimpleSingleton<GoldController>::Instance(e))) {
    // Both listeners are keyed by `this` and stay attached while the component is disabled;
    // OnDestroy takes them off, since they capture `this`.
    goldController->OnChangeGoldAvg.Add(this, [this](double avg) { UpdateGoldAvgText(avg); });
    goldController->OnX2Gold.Add(this, [this] { UpdateX2Text(); });
    // The controller reports later changes, so the first value is asked for here.
    UpdateGoldAvgText(goldController->CalculateGoldAvg());
  }
  UpdateGemText();
  // The counter starts at the balance itself, so entering the garden does not count up from zero.
  animateGold = Balance();
  SetGoldText(animateGold);
  UpdatePlayerLevel();
  UpdateX2Text();
  UpdateFeatureButtons();
  StartCoroutine("WatchFeatures", WatchFeatures());
}

// Runs without end, so a silent change shows within about half a second.
engine::Routine MainGameUI::WatchFeatures() {
  // The tutorial stages and the highest cat change from many places without an event.
  while (true) {
    co_await engine::Wait(0.5);
    UpdateFeatureButtons();
  }
}

void MainGameUI::OnEnable() {
  SubscribeEvents<MMFinishMergeCatEvent, MMGemChangeEvent, MMGoldChangeEvent, SlideCameraEvent, MMUnlockCatEvent,
                  FinishOpeningEvent, MMFinishLoginFB, MMLevelUpEvent, OpenX2OfferEvent>();
  if (!slideListening) engine().events.Unsubscribe<SlideCameraEvent>(this);
  CameraSetup();
  if (auto* rt = engine::RectTransform::Of(*parts.gameNotification)) {
    notificationOriginPos = rt->anchoredPosition;
    engine::Debug::LogDebug("notification pos = " + std::to_string(notificationOriginPos.x) + ", " +
                            std::to_string(notificationOriginPos.y));
  }
  engine::Debug::LogDebug("Application Version : " + applicationVersion);
  engine::Engine& e = engine();
  ShowPlayerName(e.settings.GetString(PrefKey::FbName, ""));
  const std::string avatar = e.settings.GetString(PrefKey::PlayerAvatarUrl, "");
  if (!avatar.empty()) LoadAvatar(avatar);
  // The first enable comes before Start, which does this work itself. Start does not run again on
  // later enables, so the values that may have changed meanwhile are refreshed here.
  if (IsStarted()) {
    UpdateGemText();
    UpdatePlayerLevel();
    UpdateFeatureButtons();
    StartCoroutine("WatchFeatures", WatchFeatures());
  }
}

void MainGameUI::OnDisable() { UnsubscribeAllEvents(); }

void MainGameUI::OnDestroy() {
  if (goldController) {
    goldController->OnChangeGoldAvg.Remove(this);
    goldController->OnX2Gold.Remove(this);
  }
}

void MainGameUI::ShowPlayerName(const std::string& name) {
  // Without a name the label is the localised "Guest", which follows the language.
  auto* guest = parts.playerNameText->gameObject().GetComponent<LanguageText>();
  // Switched off before the name is written, so that a language change does not put the guest
  // label back over it.
  if (guest) guest->SetEnabled(name.empty());
  if (!name.empty()) SetText(*this, parts.playerNameText, name);
}

void MainGameUI::CameraSetup() {
  auto* rt = engine::RectTransform::Of(*parts.topPanel);
  if (!rt) return;
  const engine::Vec2 size = engine().screenSize;
  // Height over width; a width of zero counts as 1 and takes the wide layout. A 1080 by 1920
  // screen sits exactly on the limit and keeps the panel at the top, while 1080 by 2400 gives
  // about 2.22 and moves it to mid-height.
  const float r = size.x > 0 ? size.y / size.x : 1;
  if (r <= kTallAspect) {
    rt->SetAnchors({0, 1}, {1, 1});
    rt->anchoredPosition = {0, 20};
  } else {
    rt->SetAnchors({0, 0.5f}, {1, 0.5f});
  }
}

void MainGameUI::SetGoldText(double amount) { SetText(*this, parts.goldText, Templates().ParseToStringNoDecimal(amount)); }

// Replaces a count-up still under way. The new one goes on from animateGold, the amount now
// displayed, so quick gains in a row do not make the counter jump back.
void MainGameUI::OnMMEvent(const MMGoldChangeEvent&) {
  StopCoroutine("GoldIncreaseByTime");
  StartCoroutine("GoldIncreaseByTime", GoldIncreaseByTime());
}

engine::Routine MainGameUI::GoldIncreaseByTime() {
  engine::Engine& e = engine();
  // The balance is read once each time the count-up wakes: nothing between two waits changes it.
  double balance = Balance();
  if (animateGold >= balance) animateGold = balance;  // a drop shows at once
  // The gap is split once into equal steps. From 100 to 300 the step is 10, so with a wait of 0.05
  // seconds the count takes twenty ticks, about a second. After a drop the step is zero and the
  // loop is skipped.
  const double step = (balance - animateGold) / kCountUpSteps;
  if (step > 0) {
    ScaleTo(e, parts.goldIcon, 1.2f, 0.15f);
    ScaleTo(e, &parts.goldText->gameObject(), 1.2f, 0.15f);
  }
  while (animateGold < balance) {
    co_await engine::Wait(0.05);
    // Read again after each wait, because the balance may have moved. The text never shows more
    // than this value, and a balance that falls below the counter ends the loop.
    balance = Balance();
    animateGold += step;
    SetGoldText(animateGold < balance ? animateGold : balance);
  }
  // The last step can pass the balance slightly, so the counter is set to it exactly before the
  // next count-up starts from there.
  animateGold = balance;
  // Runs even when nothing was counted: a count-up stopped halfway leaves the icon and text
  // enlarged, and this brings them back.
  ScaleTo(e, parts.goldIcon, 1, 0.1f);
  ScaleTo(e, &parts.goldText->gameObject(), 1, 0.1f);
  SetGoldText(animateGold);
}

void MainGameUI::UpdateGemText() {
  const PlayerData* player = Player();
  SetText(*this, parts.gemText, std::to_string(player ? player->Gem : 0));
}

void MainGameUI::UpdatePlayerLevel() {
  const PlayerData* player = Player();
  const int level = player ? player->level : 0;
  SetText(*this, parts.levelText, FormatText(GetText(*this, TextName::levelN), std::to_string(level)));
  auto* data = GetService<DataService>(*this);
  const auto* table = data ? data->GetSingleData<EXPAndRewards>(DataKey::LEVEL_ARCHIVERMENT) : nullptr;
  // Null when there is no table or no further row for this level; `progress` then keeps its value
  // of 1. The same holds without a player record.
  const EXPAndRewardsData* next = table ? NextLevelRowOf(*table, level) : nullptr;
  // At the top of the table (or with a requirement of nothing) the bar shows full.
  float progress = 1;
  if (player && next && next->expreq > 0) progress = static_cast<float>(player->currentExp / next->expreq);
  parts.levelProgress->SetValue(progress);
}

void MainGameUI::OnMMEvent(const MMLevelUpEvent&) {
  UpdatePlayerLevel();
  UpdateFeatureButtons();
}

void MainGameUI::UpdateGoldAvgText(double goldAvg) {
  SetText(*this, parts.goldAvgText, Templates().ParseToStringDecimal(goldAvg) + kPerSecond);
}

void MainGameUI::UpdateX2Text() {
  engine::GameObject* holder = parts.x2Text->gameObject().Parent();
  // Hidden first, so the early return below leaves no label when no multiplier runs.
  Show(holder, false);
  auto* data = GetService<DataService>(*this);
  const auto* x2 = data ? data->GetSingleData<GoldX2Data>(DataKey::X2DATA) : nullptr;
  const auto* x5 = data ? data->GetSingleData<GoldX5Data>(DataKey::X5DATA) : nullptr;
  // The x5 boost is tested first and therefore wins when both are active.
  if (x5 && x5->isX5Active)
    SetLocalised(engine(), *parts.x2Text, TextName::speedX5);
  else if (x2 && x2->isX2Active)
    SetLocalised(engine(), *parts.x2Text, TextName::speedX2);
  else
    return;
  Show(holder, true);
}

// The comparisons are strict: the shop appears at level 2, the x2 button at 3 and the missions at
// 5. Without a player record the level is 0 and all three stay hidden.
void MainGameUI::UpdateFeatureButtons() {
  engine::Engine& e = engine();
  const PlayerData* player = Player();
  const int level = player ? player->level : 0;
  Show(shopBtn, level > 1);
  Show(x2Btn, level > 2);
  Show(missionBtn, level > 4);
  // Either way opens the room: tutorial stage 3 done, or a highest cat of level 6 or more.
  const bool room = SaveData::IsTutorialDone(e, 3) || e.settings.GetInt(PrefKey::HighestLevelCat, 0) > 5;
  // The room button shows in the yard only; in the room the yard button leads back.
  if (!parts.yardBtn->activeSelf()) Show(parts.roomBtn, room);
  Show(parts.topPanel, SaveData::IsTutorialDone(e, 2));
}

// Shows the button that leads to the other area. UpdateFeatureButtons later reads the yard
// button's state to tell which area is on screen.
void MainGameUI::ShowAreaButton(GameArea area) {
  Show(parts.roomBtn, area == GameArea::Yard);
  Show(parts.yardBtn, area == GameArea::Room);
}

void MainGameUI::OnMMEvent(const SlideCameraEvent& ev) {
  engine::Engine& e = engine();
  engine::Debug::LogDebug("slide camera");
  ShowAreaButton(ev.area);
  if (SaveData::IsTutorialDone(e, 3) && !SaveData::IsTutorialDone(e, 4)) {
    Show(storyLine2, true);
    e.settings.SetInt("Tutorial_4", 1);
    // The room badge and the area buttons still follow the camera, so only the story stops listening.
    slideListening = false;
  }
  // The third scene opens once, on a camera slide while the highest cat is exactly 14. Story3 is
  // set as it opens, and the unlock handler tests the same flag before raising the room badge.
  if (e.settings.GetInt(PrefKey::HighestLevelCat, 0) == 14 && e.settings.GetInt(PrefKey::Story3, 0) == 0) {
    Show(storyLine3, true);
    e.settings.SetInt(PrefKey::Story3, 1);
  }
  if (ev.area == GameArea::Room) Show(parts.notifyRoom, false);
}

void MainGameUI::OnMMEvent(const MMUnlockCatEvent& ev) {
  engine::Debug::LogDebug("Unlock cat : maingameUI");
  // The badge points to the story waiting in the room; sliding there clears it.
  if (ev.newLevel == 14 && engine().settings.GetInt(PrefKey::Story3, 0) == 0) Show(parts.notifyRoom, true);
  UpdateFeatureButtons();
}

// The event's own content is not used: the name and picture path are read from the settings, as in
// OnEnable.
void MainGameUI::OnMMEvent(const MMFinishLoginFB&) {
  const std::string avatar = engine().settings.GetString(PrefKey::PlayerAvatarUrl, "");
  if (!avatar.empty()) LoadAvatar(avatar);
  ShowPlayerName(engine().settings.GetString(PrefKey::FbName, ""));
}

void MainGameUI::OnMMEvent(const OpenX2OfferEvent& e) {
  // The x2 offer answers this where it exists; without one the player still learns why nothing was bought.
  if (e.notEnoughGold) StartCoroutine("NotifyIfNoOfferOpened", NotifyIfNoOfferOpened());
}

engine::Routine MainGameUI::NotifyIfNoOfferOpened() {
  // Listeners of the same event may run after this one. Waiting a frame gives the offer time to
  // open, and any popup then on top keeps the notification away.
  co_await engine::NextFrame();
  if (!engine::PopupLayer::Top(engine())) ShowNotification(GetText(*this, TextName::notEnoughGold));
}

void MainGameUI::ShowNotification(const std::string& text) {
  engine::Engine& e = engine();
  auto* rt = engine::RectTransform::Of(*parts.gameNotification);
  // Stops the growth, rise and fade of an earlier message. Opacity, place and scale are then reset
  // by hand, because a stopped tween leaves them wherever it had got to.
  e.tweens.KillTarget(parts.gameNotification);
  e.tweens.KillTarget(&parts.notificationText->gameObject());
  parts.notificationText->color.a = 1;
  auto* panel = parts.gameNotification->GetComponent<engine::Image>();
  if (panel) panel->color.a = 1;
  if (rt) rt->anchoredPosition = notificationOriginPos;
  parts.gameNotification->transform.localScale = {1, 1};
  parts.gameNotification->SetActive(true);
  SetText(*this, parts.notificationText, text);
  engine::Debug::LogDebug(" y = " + std::to_string(rt ? rt->Size().y : 0.0f));
  e.tweens.Scale(*parts.gameNotification, {1.3f, 1.3f}, 0.2f).SetEase(engine::Ease::OutBack);
  // Growth and rise run together, the rise lasting two seconds. From a resting y of -200 the panel
  // ends at 100.
  if (rt) {
    const float from = notificationOriginPos.y;
    e.tweens.To(parts.gameNotification, [rt] { return rt->anchoredPosition.y; },
                [rt](float y) { rt->anchoredPosition.y = y; }, from + kNotificationRise, 2);
  }
  // The fade keeps its own time: a later notification does not cancel an earlier call's fade.
  std::weak_ptr<engine::GameObject> ref = parts.gameNotification->Ref();
  engine::Text* label = parts.notificationText;
  // The fade starts after one second and takes 1.2, so the message is gone shortly after the rise
  // ends. The label and panel are plain pointers, so the callback first checks through the weak
  // reference that the notification still exists.
  e.tweens.DelayedCall(1, [ref, label, panel] {
    auto held = ref.lock();
    if (!held || held->IsDestroyed()) return;
    engine::Fade(*label, 0, 1.2f);
    if (panel) engine::Fade(*panel, 0, 1.2f);
  }, true);
}

// The catalogue is made active before Setup fills it; without one the call does nothing.
void MainGameUI::ShowInfoPopup(const CatGameData& catData) {
  if (!infoPopup) return;
  infoPopup->gameObject().SetActive(true);
  infoPopup->Setup(catData);
}

void MainGameUI::ShowMouseCatchPopup() { Show(mouseCatPopup, true); }

void MainGameUI::OpenLanguagePopup() { Show(languagePopup, true); }

// Takes the first story scene off the screen once tutorial stage 2 is done; before that it changes
// nothing.
void MainGameUI::OpenStory() {
  if (SaveData::IsTutorialDone(engine(), 2)) Show(storyLine1, false);
}

void MainGameUI::UpdateUI() { Show(parts.topBar, true); }

void MainGameUI::PlayCatHandSound() {
  if (SoundController* sound = SoundController::instance(engine())) sound->PlaySFX("Cat_Hand");
}

// Needs a path to a local file. Each failed check returns before the screen is touched, so
// whatever picture was showing stays.
void MainGameUI::LoadAvatar(const std::string& FilePath) {
  engine::Debug::Log("Load avatar : " + FilePath);
  std::error_code ec;
  // The error code form reports a bad path as false instead of throwing.
  if (!std::filesystem::is_regular_file(FilePath, ec)) return;
  engine::Debug::Log("file exist");
  // Only a PNG or JPEG picture replaces the default cat.
  if (!LooksLikePicture(FilePath)) {
    engine::Debug::LogWarning("avatar is not a picture: " + FilePath);
    return;
  }
  parts.profilePic->sprite = FilePath;
  parts.profilePic->gameObject().SetActive(true);
  Show(parts.catImage, false);
}

}  // namespace purrlox
