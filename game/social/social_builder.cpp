/*
 * Builds the account windows in code and wires them to the components behind them. BuildSocial
 * reads the account settings and creates the managers first, then builds the windows, whose button
 * callbacks hold raw pointers to those managers; the widgets are handed back through the managers'
 * parts. Some widgets are shared: the profile's login button serves both FBManager and
 * PlayFabLogin. Small helpers give the windows a common look. Each window is wired while active
 * and then switched off until it is opened.
 */
#include "game/social/social_builder.h"

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/persistence/save_data.h"
#include "game/persistence/settings_keys.h"
#include "game/core/garden_parts.h"
#include "game/core/ui_kit.h"
#include "game/social/account_popups.h"
#include "game/social/fb_manager.h"
#include "game/social/play_fab_login.h"
#include "game/social/profile_popup.h"
#include "game/core/game_events.h"
#include "game/social/service_access.h"
#include "game/social/share_support.h"
#include "game/social/social_sign_in_sheet.h"
#include "game/core/popup_marker.h"
#include "services/service_hub.h"

namespace purrlox {

namespace {
using namespace ui_kit;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Above the shop (20) and the economy's windows, so a choice is never hidden.
constexpr int kAccountCanvasOrder = 30;
const Color kDim{0.2f, 0.15f, 0.1f, 0.55f};

GameObject* Stretched(engine::Scene& s, const std::string& name, GameObject* parent) {
  GameObject* o = engine::CreateUiObject(s, name, parent);
  engine::RectTransform::Of(*o)->Stretch();
  return o;
}

engine::Text* Label(engine::Scene& s, const std::string& name, GameObject* parent, Vec2 size, Vec2 at, float fontSize,
                    const std::string& text = "", Color color = Palette::Cocoa) {
  engine::Text* t = AddText(*UiObject(s, name, parent, size, at), fontSize, text);
  t->color = color;
  // Best-fit text may shrink to half of `fontSize` but does not grow past it: 44 allows 22 to 44.
  t->bestFit = true;
  t->maxFontSize = fontSize;
  t->minFontSize = fontSize / 2;
  return t;
}

struct LabelledButton {
  engine::Button* button;
  engine::Text* text;
};

// Returns both the button and its text because callers wire them to separate parts. `anchor` is
// the point of the parent that `at` is measured from, the centre by default.
LabelledButton AddButton(engine::Scene& s, const std::string& name, GameObject* parent, Vec2 size, Vec2 at,
                         Color color, const std::string& label, Vec2 anchor = {0.5f, 0.5f}) {
  GameObject* o = UiObject(s, name, parent, size, at, anchor);
  AddPanel(*o, color, 24);
  auto* button = o->AddComponent<engine::Button>();
  // The label leaves 12 units of margin left and right and 8 above and below: a 150 by 80 button
  // gets a 126 by 64 label.
  engine::Text* text = Label(s, name + "Text", o, {size.x - 24, size.y - 16}, {0, 0}, 40, label, Palette::Light);
  text->wrap = false;
  return {button, text};
}

// A window over a dimmed garden: the dim takes every touch, the panel sits in the middle.
GameObject* Window(engine::Scene& s, const std::string& name, GameObject* canvas, Vec2 panelSize, GameObject** panel) {
  // The root carries the dim and covers the canvas, so switching it off hides the whole window.
  // Callers put their component on the returned root and their content into `*panel`, the inner
  // fill.
  GameObject* root = Stretched(s, name, canvas);
  AddPanel(*root, kDim, 0);
  root->AddComponent<PopupMarker>();
  GameObject* border = UiObject(s, name + "Panel", root, panelSize, {0, 0});
  AddPanel(*border, Palette::Border, 40);
  // The fill is 12 smaller in both directions, which leaves a border of 6 on every side: a 900 by
  // 640 window gets a fill of 888 by 628.
  GameObject* inner = UiObject(s, name + "Fill", border, {panelSize.x - 12, panelSize.y - 12}, {0, 0});
  AddPanel(*inner, Palette::Cream, 34);
  *panel = inner;
  return root;
}

// `buttonPrefix` sets the names of the two buttons: "changeData" gives "changeDataYesBtn" and
// "changeDataNoBtn". The button labels start empty; their texts are exposed through the popup's
// parts to be filled in later.
AccountConfirmPopup* BuildConfirm(engine::Scene& s, GameObject* canvas, const std::string& name,
                                  const std::string& buttonPrefix) {
  GameObject* panel = nullptr;
  GameObject* root = Window(s, name, canvas, {900, 640}, &panel);
  auto* popup = root->AddComponent<AccountConfirmPopup>();
  popup->parts.contentText = Label(s, name + "Text", panel, {800, 330}, {0, 110}, 44);
  // Both buttons are 390 wide and centred 205 from the middle, so each stops 10 short of it and a
  // gap of 20 remains.
  LabelledButton yes = AddButton(s, buttonPrefix + "YesBtn", panel, {390, 130}, {-205, -200}, Palette::Green, "");
  LabelledButton no = AddButton(s, buttonPrefix + "NoBtn", panel, {390, 130}, {205, -200}, Palette::Violet, "");
  popup->parts.yesButton = yes.button;
  popup->parts.yesText = yes.text;
  popup->parts.noButton = no.button;
  popup->parts.noText = no.text;
  root->SetActive(false);
  return popup;
}

// Unlike the windows, this has no dim and no PopupMarker: it is a banner anchored to the top
// centre, with its component on the outer panel so that switching that off hides everything.
AccountNotifyPopup* BuildNotify(engine::Scene& s, GameObject* canvas) {
  GameObject* o = UiObject(s, "notifyPopup", canvas, {960, 200}, {0, -330}, {0.5f, 1});
  AddPanel(*o, Palette::Border, 30, false);
  GameObject* inner = UiObject(s, "notifyFill", o, {948, 188}, {0, 0});
  AddPanel(*inner, Palette::Cream, 26, false);
  auto* popup = o->AddComponent<AccountNotifyPopup>();
  popup->parts.contentText = Label(s, "notifyText", inner, {900, 170}, {0, 0}, 40);
  o->SetActive(false);
  return popup;
}

SocialSignInSheet* BuildSignIn(engine::Engine& e, GameObject* canvas, const std::string& pictureFile) {
  auto& s = e.scene;
  GameObject* panel = nullptr;
  GameObject* root = Window(s, "signInSheet", canvas, {940, 1180}, &panel);
  auto* sheet = root->AddComponent<SocialSignInSheet>();
  sheet->pictureFile = pictureFile;
  Label(s, "signInTitle", panel, {860, 90}, {0, 490}, 56, "Create your account");
  Label(s, "signInNameLabel", panel, {860, 60}, {0, 390}, 36, "Your name");
  sheet->parts.nameText = Label(s, "signInName", panel, {600, 90}, {-120, 300}, 52);
  AddButton(s, "signInNameBtn", panel, {230, 100}, {320, 300}, Palette::Gold, "Another")
      .button->onClick.AddListener([sheet] { sheet->NextName(); });
  Label(s, "signInAvatarLabel", panel, {860, 60}, {0, 190}, 36, "Your picture");
  for (int i = 0; i < 4; ++i) {
    const std::string name = "signInCat" + std::to_string(i);
    // Four tiles of 190 in steps of 210 are centred on -315, -105, 105 and 315: gaps of 20 and a
    // row symmetric about the middle.
    GameObject* o = UiObject(s, name, panel, {190, 190}, {-315.0f + 210 * i, 50});
    AddPanel(*o, Palette::Border, 30);
    // The mark fills the whole tile while the picture covers 160 of its 190, so the chosen cat
    // shows a green rim 15 wide.
    GameObject* mark = UiObject(s, name + "Mark", o, {190, 190}, {0, 0});
    AddPanel(*mark, Palette::Green, 30, false);
    GameObject* cat = UiObject(s, name + "Picture", o, {160, 160}, {0, 0});
    AddPicture(*cat, "art/cats/cat_" + std::to_string(SocialSignInSheet::kAvatarCats[i]));
    o->AddComponent<engine::Button>()->onClick.AddListener([sheet, i] { sheet->PickAvatar(i); });
    sheet->parts.avatarMarks[static_cast<size_t>(i)] = mark;
  }
  LabelledButton picture = AddButton(s, "signInPictureBtn", panel, {560, 110}, {0, -130}, Palette::Gold, "Use my picture");
  // As a child of the picture button, the mark disappears with it when the sheet opens without a
  // readable file.
  GameObject* pictureMark = UiObject(s, "signInPictureMark", &picture.button->gameObject(), {40, 40}, {-240, 0});
  AddPanel(*pictureMark, Palette::Green, 20, false);
  picture.button->onClick.AddListener([sheet] { sheet->PickAvatar(4); });
  sheet->parts.pictureButton = &picture.button->gameObject();
  // This is slot 4, after the loop's 0 to 3. Every slot must be filled, because the sheet's
  // Refresh goes through all five.
  sheet->parts.avatarMarks[SocialSignInSheet::kAvatarChoices - 1] = pictureMark;
  AddButton(s, "signInConfirmBtn", panel, {400, 130}, {-215, -440}, Palette::Green, "Log in")
      .button->onClick.AddListener([sheet] { sheet->Confirm(); });
  AddButton(s, "signInCancelBtn", panel, {400, 130}, {215, -440}, Palette::Locked, "Cancel")
      .button->onClick.AddListener([sheet] { sheet->Cancel(); });
  root->SetActive(false);
  return sheet;
}

ProfilePopup* BuildProfile(engine::Engine& e, GameObject* canvas, FBManager* fb, PlayFabLogin* cloud) {
  auto& s = e.scene;
  GameObject* panel = nullptr;
  GameObject* root = Window(s, "ProfilePopup", canvas, {940, 1500}, &panel);
  auto* profile = root->AddComponent<ProfilePopup>();
  profile->parts.playerNameText = Label(s, "profileNameText", panel, {800, 90}, {0, 600}, 56);
  GameObject* frame = UiObject(s, "profileFrame", panel, {300, 300}, {0, 380});
  AddPanel(*frame, Palette::Border, 150, false);
  GameObject* cat = UiObject(s, "avatarCat", frame, {260, 260}, {0, 0});
  profile->parts.avatarCat = AddPicture(*cat, "art/cats/cat_1");
  GameObject* pic = UiObject(s, "profilePic", frame, {260, 260}, {0, 0});
  // The picture sits in the same frame and place as the cat. It starts inactive and without an
  // image, so the cat is what shows at first.
  profile->parts.profilePic = AddPicture(*pic, "");
  pic->SetActive(false);
  profile->parts.levelText = Label(s, "profileLevelText", panel, {800, 70}, {0, 190}, 48);
  GameObject* goldIcon = UiObject(s, "profileGoldIcon", panel, {80, 80}, {-330, 95});
  AddPicture(*goldIcon, "art/ui/coin");
  profile->parts.goldTotalText = Label(s, "goldTotalText", panel, {300, 70}, {-110, 95}, 46);
  profile->parts.goldSpeedText = Label(s, "goldSpeedText", panel, {320, 70}, {240, 95}, 40);
  profile->parts.revenueText = Label(s, "revenueText", panel, {820, 60}, {0, 5}, 38);
  profile->parts.discountText = Label(s, "discountText", panel, {820, 60}, {0, -65}, 38);
  profile->parts.fbText = Label(s, "profileFbText", panel, {820, 110}, {0, -170}, 36, "Log in to keep your cats safe in the cloud");

  LabelledButton login = AddButton(s, "fbButton", panel, {520, 130}, {0, -310}, Palette::Green, "Log in");
  login.button->onClick.AddListener([fb] { fb->Login(); });
  // The tag and the star are children of the login button, so they move and hide with it.
  GameObject* tag = UiObject(s, "diamondTag", &login.button->gameObject(), {150, 70}, {300, 40});
  AddPanel(*tag, Palette::Violet, 35, false);
  Label(s, "diamondTagText", tag, {140, 60}, {0, 0}, 34, "+10", Palette::Light);
  GameObject* fbTag = UiObject(s, "fbTag", &login.button->gameObject(), {40, 40}, {-240, 45});
  AddPicture(*fbTag, "art/ui/star");
  profile->parts.diamondTag = tag;
  // FBManager and PlayFabLogin get the same button, so a change made by either one shows for both.
  // Its click listener was added once, above, and goes to FBManager.
  fb->parts.fbButton = login.button;
  fb->parts.fbTag = fbTag;
  cloud->parts.facebookBtn = login.button;
  cloud->parts.fbText = profile->parts.fbText;

  // The share component and the highest unlocked cat are looked up at the click, so the link
  // follows the player's progress; without a registered instance the click does nothing.
  AddButton(s, "profileShareBtn", panel, {400, 120}, {-215, -470}, Palette::Gold, "Share my cat")
      .button->onClick.AddListener([&e] {
        if (ShareSupport* share = ShareSupport::instance(e)) share->ShareCatLevel(SaveData::HighestCatUnlock(e));
      });
  AddButton(s, "profileInviteBtn", panel, {400, 120}, {215, -470}, Palette::Violet, "Invite friends")
      .button->onClick.AddListener([fb] { fb->FacebookGameRequest(); });
  AddButton(s, "moreGamesBtn", panel, {400, 100}, {0, -600}, Palette::Green, "More games")
      .button->onClick.AddListener([&e] { e.events.Raise(OpenCrossPromoteEvent{0}); });
  AddCloseButton(s, "profileCloseBtn", panel)->onClick.AddListener([profile] { profile->Close(); });
  root->SetActive(false);
  return profile;
}
}  // namespace

void BuildSocial(engine::Engine& e, GardenParts&) {
  auto& s = e.scene;
  services::ServiceHub* hub = GetServiceHub(e);
  // Falls back to default settings when the engine has no hub, so the interface is built in that
  // case too.
  const services::AccountsSettings accounts = hub ? hub->Settings().accounts : services::AccountsSettings{};

  GameObject* canvas = s.CreateObject("AccountCanvas");
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kAccountCanvasOrder;

  auto* fb = s.CreateObject("FBManager")->AddComponent<FBManager>();
  fb->graphAddress = accounts.serverUrl + "/social/";
  auto* cloud = s.CreateObject("PlayFabLogin")->AddComponent<PlayFabLogin>();
  // An empty setting leaves the title id that PlayFabLogin starts with.
  if (!accounts.titleId.empty()) cloud->titleId = accounts.titleId;
  auto* share = s.CreateObject("ShareSupport")->AddComponent<ShareSupport>();
  share->webPage = accounts.webPage;

  // The main screen's login, at the right below the boost icons, clear of the
  // visitors' places on the lawn; the main screen's profile panel opens the profile.
  LabelledButton mainLogin = AddButton(s, "fbMainGameButton", canvas, {150, 80}, {-100, -700}, Palette::Green, "Log in", {1, 1});
  mainLogin.button->onClick.AddListener([fb] { fb->Login(); });
  fb->parts.fbMainGameButton = &mainLogin.button->gameObject();

  ProfilePopup* profile = BuildProfile(e, canvas, fb, cloud);
  fb->parts.playerNameText = profile->parts.playerNameText;
  fb->parts.signInSheet = BuildSignIn(e, canvas, accounts.pictureFile);

  cloud->parts.changeDataPopup = BuildConfirm(s, canvas, "changeDataPopup", "changeData");
  // These are the popup's own button labels, not extra texts: yes stands for the existing data and
  // no for the current data.
  cloud->parts.existingDataText = cloud->parts.changeDataPopup->parts.yesText;
  cloud->parts.currentDataText = cloud->parts.changeDataPopup->parts.noText;
  cloud->parts.doubleCheckPopup = BuildConfirm(s, canvas, "doubleCheckPopup", "doubleCheck");
  cloud->parts.notifyPopup = BuildNotify(s, canvas);

  GameObject* loading = Stretched(s, "loadingPopup", canvas);
  AddPanel(*loading, kDim, 0);
  loading->AddComponent<PopupMarker>();
  Label(s, "loadingText", loading, {800, 120}, {0, 0}, 64, "Loading...", Palette::Light);
  loading->SetActive(false);
  cloud->parts.loadingPopup = loading;

  LabelledButton retry = AddButton(s, "retrying", canvas, {700, 110}, {0, -440}, Palette::Gold,
                                   "Cloud unreachable - tap to retry", {0.5f, 1});
  // The saved id and firstLogin are read at the tap, not here, so a retry uses the values of that
  // moment. The engine is held by reference and must outlive the button.
  retry.button->onClick.AddListener([cloud, &e] {
    cloud->LoginWithFBID(e.settings.GetString(PrefKey::FbId), cloud->firstLogin);
  });
  retry.button->gameObject().SetActive(false);
  cloud->parts.retrying = &retry.button->gameObject();
}

}  // namespace purrlox
