/*
 * Loads the main screen, looks up its named objects and hands them to the components that drive
 * them, then does the same for the dialogs on one shared canvas. The main screen comes first,
 * because callbacks of the dialogs hold its component; the merge popup's window comes last,
 * because it is given the notice built before it. Objects searched for in the whole scene, such as
 * the shop and mission buttons, are found only if they were built earlier. A dialog whose screen
 * cannot be built is skipped and the others still follow.
 */
#include "game/ui/hud_builder.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/config/cat_data_collection.h"
#include "game/core/service_center.h"
#include "game/economy/reward_popup.h"
#include "game/economy/shop_ui.h"
#include "game/persistence/data_key.h"
#include "game/persistence/data_service.h"
#include "game/social/fb_manager.h"
#include "game/social/profile_popup.h"
#include "game/ui/confirm_popup.h"
#include "game/economy/fusion_popup.h"
#include "game/ui/info_popup.h"
#include "game/ui/keyboard_shortcuts.h"
#include "game/ui/main_game_ui.h"
#include "game/core/notify_popup.h"
#include "game/core/popup_animation.h"
#include "game/core/popup_marker.h"
#include "game/ui/rating_reminder.h"
#include "game/core/screen_builder.h"
#include "game/core/ui_kit.h"
#include "game/ui/setting_popup.h"
#include "game/ui/ui_collect_effect.h"

namespace purrlox {

namespace {
using engine::GameObject;
using ui_kit::FindAny;
using ui_kit::FindAnyOfType;

// The dialogs' canvas sits over the shop's (20) and the language popup's (30); an
// open popup draws higher still, in the order the popups opened.
constexpr int kDialogCanvasOrder = 40;
// Above the dialogs' 40, so the merge popup's window is drawn over that canvas.
constexpr int kFusionCanvasOrder = 45;

engine::Text* TextIn(GameObject* root, const std::string& name) { return FindComponentIn<engine::Text>(root, name); }
engine::Image* ImageIn(GameObject* root, const std::string& name) { return FindComponentIn<engine::Image>(root, name); }

// Adds a click action to the button named `name` below `root`.
void OnClick(GameObject* root, const std::string& name, std::function<void()> action) {
  // Adds to the actions already there, so wiring the same button twice runs both. When no such
  // button is found the action is dropped without a message.
  if (auto* b = FindComponentIn<engine::Button>(root, name)) b->onClick.AddListener(std::move(action));
}

// Gives a popup its opening and closing animation. The window fades as a whole.
void Animate(GameObject& popup) {
  if (!popup.GetComponent<engine::CanvasGroup>()) {
    // The group must come before the window's own picture, so the animator fades the group.
    popup.AddComponent<engine::CanvasGroup>();
  }
  auto* animator = popup.AddComponent<engine::Animator>();
  animator->controllerName = "popup";
  // Runs on unscaled time, so slowing or stopping the game clock does not hold up a popup that is
  // opening or closing.
  animator->updateMode = engine::AnimatorUpdateMode::Unscaled;
  popup.AddComponent<PopupAnimation>()->parts.animator = animator;
}

// The popup's close button plays its closing animation.
void CloseWith(GameObject* popup, const std::string& button) {
  // The popup is captured as a plain pointer, which holds as long as the button is a child of the
  // popup and goes with it.
  if (!popup) return;
  OnClick(popup, button, [popup] { ClosePopup(*popup); });
}

// Fills the fields in two ways: FindIn and its helpers search below the main canvas, while FindAny
// and FindAnyOfType search the scene for things other builders made. The second kind stays null
// when its builder has not run yet, so the order of the builders matters.
void WireMainScreen(engine::Engine& e, GameObject* canvas, MainGameUI& ui) {
  ui.parts.goldText = TextIn(canvas, "goldText");
  ui.parts.gemText = TextIn(canvas, "gemText");
  ui.parts.goldAvgText = TextIn(canvas, "goldAvgText");
  ui.parts.levelText = TextIn(canvas, "levelText");
  ui.parts.x2Text = TextIn(canvas, "x2Text");
  ui.parts.gameNotification = FindIn(canvas, "gameNotification");
  ui.parts.notificationText = TextIn(canvas, "notificationText");
  ui.parts.playerNameText = TextIn(canvas, "playerNameText");
  ui.parts.levelProgress = FindComponentIn<engine::Slider>(canvas, "levelProgress");
  ui.parts.goldIcon = FindIn(canvas, "goldIcon");
  ui.parts.gemIcon = FindIn(canvas, "gemIcon");
  ui.parts.topBar = FindIn(canvas, "topBar");
  ui.parts.topPanel = FindIn(canvas, "topPanel");
  ui.parts.roomBtn = FindIn(canvas, "roomBtn");
  ui.parts.yardBtn = FindIn(canvas, "yardBtn");
  // The boost offers and the missions put their own buttons on the main screen.
  ui.x2Btn = FindAny(e.scene, "speedX2Btn");
  ui.missionBtn = FindAny(e.scene, "missionBtn");
  ui.parts.notifyRoom = FindIn(canvas, "notifyRoom");
  ui.parts.profilePic = ImageIn(canvas, "profilePic");
  ui.parts.catImage = FindIn(canvas, "catImage");
  auto& s = e.scene;
  // The profile panel opens the account's profile, and the account shows its picture in it.
  if (auto* profile = FindAnyOfType<ProfilePopup>(s))
    OnClick(canvas, "profilePanel", [profile] { profile->gameObject().SetActive(true); });
  // The same "catImage" object is kept twice: MainGameUI holds the object and the account holds
  // its Image, to put the player's picture in.
  if (auto* fb = FindAnyOfType<FBManager>(s)) fb->mainAvatar = ImageIn(canvas, "catImage");
  ui.shopBtn = FindAny(s, "shopBtn");
  ui.quickShopbtn = FindAny(s, "quickBuyButton");
  ui.languagePopup = FindAny(s, "languagePopup");
  ui.mouseCatPopup = FindAny(s, "MouseCatchPopup");
  // Each pair holds the address of a field and the name of its object, so the loop body writes the
  // found object straight into that field.
  for (auto [field, name] : {std::pair{&ui.storyLine1, "storyLine1"}, std::pair{&ui.storyLine2, "storyLine2"},
                             std::pair{&ui.storyLine3, "storyLine3"}})
    *field = FindAny(s, name);


  // Needs goldIcon and gemIcon to be set above, since the flying coins and gems take them as their
  // targets.
  GameObject* effectLayer = FindIn(canvas, "UICollectEffect");
  if (effectLayer) {
    auto* effect = effectLayer->AddComponent<UICollectEffect>();
    effect->parts.goldTargetPosition = ui.parts.goldIcon;
    effect->parts.diamondTargetPosition = ui.parts.gemIcon;
  }
}

// The language popup of the language builder joins the popup machinery.
void AdoptLanguagePopup(engine::Scene& s) {
  GameObject* popup = FindAny(s, "languagePopup");
  // A marker already present means the popup was adopted before; leaving here keeps it from
  // getting a second one.
  if (!popup || popup->GetComponent<PopupMarker>()) return;
  auto* marker = popup->AddComponent<PopupMarker>();
  marker->backdrop.a = 0;  // the popup dims the screen itself
  // The popup has a single button, so it serves as both the closing and the confirming one: Escape
  // and Enter press the same thing.
  if (auto* done = FindComponentIn<engine::Button>(popup, "languageCloseBtn")) {
    marker->closeButton = done;
    marker->confirmButton = done;
  }
}

// Gives the FusionPopup already in the scene its canvas, window and wiring; without one there is
// nothing to do. Either `reward` or `success` can be null here, because the caller passes on
// whatever it found or managed to build.
void BuildFusionWindow(engine::Engine& e, RewardPopup* reward, NotifyPopup* success) {
  auto* fusion = FindAnyOfType<FusionPopup>(e.scene);
  if (!fusion) return;
  GameObject& root = fusion->gameObject();
  root.AddComponent<engine::Canvas>()->sortingOrder = kFusionCanvasOrder;
  GameObject* window = BuildScreen(e, "fusion_popup.json", &root);
  if (!window) return;
  // The marker goes on the root, which is the object that is shown and hidden, and not on the
  // window below it.
  auto* marker = root.AddComponent<PopupMarker>();
  fusion->cat1 = ImageIn(window, "cat1");
  fusion->cat2 = ImageIn(window, "cat2");
  fusion->resultCat = ImageIn(window, "resultCat");
  fusion->fusionFinish = FindIn(window, "fusionFinish");
  fusion->infoPanel = FindIn(window, "infoPanel");
  fusion->closeButton = FindIn(window, "closeFusionBtn");
  fusion->shareButton = FindIn(window, "shareButton");
  fusion->progressRevenue = ImageIn(window, "progressRevenue");
  fusion->progressSpeed = ImageIn(window, "progressSpeed");
  fusion->nameText = TextIn(window, "nameText");
  fusion->levelText = TextIn(window, "levelText");
  fusion->_tag = FindIn(window, "_tag");
  fusion->x2Image = ImageIn(window, "x2Image");
  fusion->rewardPopup = reward;
  fusion->successPopup = success;
  for (const char* bar : {"progressRevenue", "progressSpeed"})
    if (engine::Image* fill = ImageIn(window, bar)) fill->type = engine::ImageType::Filled;
  // Holds the engine by reference, so the engine has to outlive the popup.
  fusion->shareLink = [&e](const std::string& link) { e.OpenURL(link); };
  if (auto* close = FindComponentIn<engine::Button>(window, "closeFusionBtn")) {
    // The button asks CheckRewardPopup instead of closing the window directly, so the popup itself
    // decides what follows.
    close->onClick.AddListener([fusion] { fusion->CheckRewardPopup(); });
    // Escape and Enter close the popup once the new cat is shown.
    marker->closeButton = close;
    marker->confirmButton = close;
  }
  OnClick(window, "shareButton", [fusion] { fusion->Share(); });
}
}  // namespace

// Returns null, with no dialogs or shortcuts built, when the main screen cannot be built.
// Otherwise it returns the screen's component, which the canvas owns.
MainGameUI* BuildHud(engine::Engine& e, std::function<void()> gotoRoom, std::function<void()> gotoYard) {
  auto& s = e.scene;
  GameObject* canvas = BuildScreen(e, "main_screen.json");
  if (!canvas) return nullptr;
  auto* ui = canvas->AddComponent<MainGameUI>();
  WireMainScreen(e, canvas, *ui);
  // Both callbacks are moved into their buttons' listeners and must not be used after these two
  // lines.
  OnClick(canvas, "roomBtn", std::move(gotoRoom));
  OnClick(canvas, "yardBtn", std::move(gotoYard));

  GameObject* dialogs = s.CreateObject("DialogCanvas");
  dialogs->AddComponent<engine::Canvas>()->sortingOrder = kDialogCanvasOrder;

  // Settings.
  if (GameObject* popup = BuildScreen(e, "settings_popup.json", dialogs)) {
    Animate(*popup);
    auto* settings = popup->AddComponent<SettingPopup>();
    settings->parts.soundBtn = ImageIn(popup, "soundBtn");
    settings->parts.musicBtn = ImageIn(popup, "musicBtn");
    // Goes through the main screen's component, which found the language popup in WireMainScreen.
    settings->openLanguagePopup = [ui] { ui->OpenLanguagePopup(); };
    OnClick(popup, "soundBtn", [settings] { settings->ChangeSoundOption(); });
    OnClick(popup, "musicBtn", [settings] { settings->ChangeMusicOption(); });
    OnClick(popup, "languageBtn", [settings] { settings->OnButtonLanguage(); });
    OnClick(popup, "facebookBtn", [settings] { settings->OpenFB(); });
    OnClick(popup, "instagramBtn", [settings] { settings->OpenInstagram(); });
    // The pages behind the tabs; the saves builder wires the entries of the others.
    const std::pair<const char*, const char*> pages[SettingPopup::kPageCount] = {
        {"settingsGeneralTab", "settingsGeneralPage"},
        {"settingsSavesTab", "settingsSavesPage"},
        {"settingsDisplayTab", "settingsDisplayPage"}};
    // Tab, label and page share one index, the number ShowPage takes. The label's name is the
    // tab's plus "Text": for i = 1 these are "settingsSavesTab", "settingsSavesTabText" and
    // "settingsSavesPage". The click action copies i; a reference would be dangling by the time a
    // tab is pressed.
    for (int i = 0; i < SettingPopup::kPageCount; ++i) {
      settings->parts.pages[i] = FindIn(popup, pages[i].second);
      settings->parts.tabs[i] = ImageIn(popup, pages[i].first);
      settings->parts.tabTexts[i] = TextIn(popup, std::string(pages[i].first) + "Text");
      OnClick(popup, pages[i].first, [settings, i] { settings->ShowPage(i); });
    }
    CloseWith(popup, "closeSettingBtn");
    // The button that opens the settings is on the main screen, so it is looked up below the
    // canvas and not below the popup.
    OnClick(canvas, "settingBtn", [popup] { popup->SetActive(true); });
  }

  // The cat catalogue, opened from the shop's information buttons.
  if (GameObject* popup = BuildScreen(e, "info_popup.json", dialogs)) {
    Animate(*popup);
    auto* info = popup->AddComponent<InfoPopup>();
    info->parts.catName = TextIn(popup, "catName");
    info->parts.catLevel = TextIn(popup, "catLevel");
    info->parts.revenueProgress = ImageIn(popup, "revenueProgress");
    info->parts.fishingRateProgress = ImageIn(popup, "fishingRateProgress");
    // The bars are driven through fillAmount, which only crops a picture of the Filled type.
    for (engine::Image* fill : {info->parts.revenueProgress, info->parts.fishingRateProgress})
      if (fill) fill->type = engine::ImageType::Filled;
    info->parts.lockImage = FindIn(popup, "lockImage");
    info->parts.iconAnimation = ImageIn(popup, "catPicture");
    OnClick(popup, "nextBtn", [info] { info->Next(); });
    OnClick(popup, "prevBtn", [info] { info->Prev(); });
    CloseWith(popup, "closeInfoBtn");
    CloseWith(popup, "infoOkBtn");
    ui->infoPopup = info;
    if (auto* shop = FindAnyOfType<ShopUI>(s)) {
      // The shop may call after the main screen is gone, so the listener holds a reference that
      // then gives null instead of a plain pointer. The cat data is fetched on each press, and a
      // press does nothing while it is unavailable.
      engine::ComponentRef<MainGameUI> main = ui;
      shop->OnCatInfomation.Add(ui, [main](int level) {
        MainGameUI* m = main.get();
        auto* data = m ? GetService<DataService>(*m) : nullptr;
        auto* cats = data ? data->GetSingleData<CatDataCollection>(DataKey::CAT_DATA_COLLECTION) : nullptr;
        if (cats) m->ShowInfoPopup(cats->GetCatData(level));
      });
    }
  }

  // The confirmation dialog; Escape with no popup open asks it before leaving.
  ConfirmPopup* confirm = nullptr;
  if (GameObject* popup = BuildScreen(e, "confirm_popup.json", dialogs)) {
    Animate(*popup);
    confirm = popup->AddComponent<ConfirmPopup>();
    confirm->parts.content = TextIn(popup, "confirmContent");
    confirm->parts.yesButton = FindComponentIn<engine::Button>(popup, "yesButton");
    confirm->parts.noButton = FindComponentIn<engine::Button>(popup, "noButton");
    confirm->parts.yesText = TextIn(popup, "yesText");
    confirm->parts.noText = TextIn(popup, "noText");
  }
  // Made after the confirmation dialog because it is handed that dialog to ask before quitting.
  s.CreateObject("KeyboardShortcuts")->AddComponent<KeyboardShortcuts>()->parts.quitConfirm = confirm;

  // A short notice (the new-cat popup's x2 confirmation).
  NotifyPopup* notice = nullptr;
  // Declared outside the block so that BuildFusionWindow can be given it below; it stays null if
  // the popup could not be built.
  if (GameObject* popup = BuildScreen(e, "notice_popup.json", dialogs)) {
    Animate(*popup);
    notice = popup->AddComponent<NotifyPopup>();
    notice->parts.text = TextIn(popup, "noticeText");
  }

  // The rating reminder listens on the dialogs' canvas; its popup shows on some level-ups.
  if (GameObject* popup = BuildScreen(e, "rating_popup.json", dialogs)) {
    Animate(*popup);
    // The component sits on the canvas and only points to the popup, so showing or hiding the
    // popup does not enable or disable the reminder.
    auto* reminder = dialogs->AddComponent<RatingReminder>();
    reminder->parts.reminderPopup = popup;
    reminder->parts.content1 = FindIn(popup, "content1");
    reminder->parts.content2 = FindIn(popup, "content2");
    OnClick(popup, "ratingRateBtn", [reminder] { reminder->Rating(); });
    OnClick(popup, "ratingLaterBtn", [reminder] { reminder->LaterTap(); });
    OnClick(popup, "ratingNoBtn", [reminder] { reminder->NoTap(); });
  }

  AdoptLanguagePopup(s);
  BuildFusionWindow(e, FindAnyOfType<RewardPopup>(s), notice);
  return ui;
}

}  // namespace purrlox
