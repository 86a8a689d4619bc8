/*
 * Builds the offer windows and their entry buttons on one canvas and connects them to the
 * components that run them. BuildOffers calls one builder per window; each makes a hidden root,
 * adds the popup component, fills its `parts` and sends button clicks to its methods. Windows that
 * have to know other objects are linked by pointers handed over here, while the main screen's
 * buttons raise events instead. The shop's links are made last and need a ShopUI that is already
 * in the scene.
 */
#include "game/economy/offers_builder.h"

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/boost_offer_requests.h"
#include "game/economy/checking_gold_offline.h"
#include "game/economy/free_offer_ui.h"
#include "game/economy/gold_offline_popup.h"
#include "game/economy/new_cat_popup.h"
#include "game/economy/shop_ui.h"
#include "game/economy/speed_x2_button.h"
#include "game/economy/x2_gold_popup.h"
#include "game/economy/x5_gold_popup.h"
#include "game/core/garden_parts.h"
#include "game/core/ui_kit.h"
#include "game/core/language_text.h"
#include "game/core/popup_marker.h"

namespace purrlox {

namespace {
using namespace ui_kit;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Above the shop (20, its window 25), so an offer opened from the shop covers it.
constexpr int kOffersCanvasOrder = 30;
// Black at 55% opacity, so the game stays visible behind an open window.
const Color kDim{0, 0, 0, 0.55f};
const Color kWindow = Color::Hex(0xFFE6B3);
// Orange marks the buttons that start a rewarded video; their gem-priced counterparts use violet.
const Color kVideo = Color::Hex(0xFF9800);

// The anchor picks the point of the parent that `at` is measured from: its middle by default, its
// top right corner with {1, 1}. The colour panel lies on the same object as the Button, so
// captions and icons are added as children.
engine::Button* AddButton(engine::Scene& s, const std::string& name, GameObject* parent, Vec2 size, Vec2 at,
                          Color color, Vec2 anchor = {0.5f, 0.5f}) {
  GameObject* o = UiObject(s, name, parent, size, at, anchor);
  AddPanel(*o, color, 28);
  return o->AddComponent<engine::Button>();
}

// Returns the Text rather than its object, so the caller can store it in a popup's parts or pass
// it to Localise.
engine::Text* Caption(engine::Scene& s, GameObject* parent, const std::string& name, Vec2 size, Vec2 at, float font,
                      const std::string& text, Color color = Palette::Cocoa) {
  return AddText(*UiObject(s, name, parent, size, at), font, text, engine::TextAnchor::MiddleCenter, color);
}

// The key goes on the caption's own object through a LanguageText, so the wording is chosen there
// and not by the string given to Caption.
void Localise(engine::Text* text, TextName key) { text->gameObject().AddComponent<LanguageText>()->textName = key; }

// A popup: a full-screen dim that takes every touch, with the window panel in its middle.
GameObject* PopupRoot(engine::Scene& s, const std::string& name, GameObject* canvas, Vec2 windowSize,
                      GameObject*& window) {
  // The dim and the popup component share the root and the window is its child, so switching the
  // root off hides the whole popup and stops its touches.
  GameObject* root = UiObject(s, name, canvas, {1080, 1920}, {0, 0});
  // Stretching makes the dim follow the canvas on screens whose shape differs from 1080 x 1920.
  engine::RectTransform::Of(*root)->Stretch();
  AddPanel(*root, kDim, 0);
  root->AddComponent<PopupMarker>();
  // Passed back through the reference because builders need both: the root for the component and
  // visibility, the window as parent of the content.
  window = UiObject(s, name + "Window", root, windowSize, {0, 0});
  AddPanel(*window, kWindow, 40);
  return root;
}

GameObject* CloseButton(engine::Scene& s, const std::string& name, GameObject* window) {
  return &AddCloseButton(s, name, window)->gameObject();
}

// A burst of coins that swells, fades and hides itself each time it is shown.
GameObject* CoinBurst(engine::Scene& s, const std::string& name, GameObject* canvas) {
  auto c = std::make_shared<engine::AnimatorController>();
  engine::AnimState play;
  play.name = "Play";
  play.duration = 0.8f;
  // Three tracks run side by side over the same 0.8 s: the size grows from 0.5 to 1.6, the opacity
  // falls to 0, and Active drops to 0 at the end, which switches the object off. Whoever shows the
  // burst needs no timer to hide it.
  play.tracks.push_back({"", engine::AnimProperty::Scale, {{0, 0.5f}, {0.8f, 1.6f}}});
  play.tracks.push_back({"", engine::AnimProperty::Alpha, {{0, 1}, {0.8f, 0}}});
  play.tracks.push_back({"", engine::AnimProperty::Active, {{0, 1}, {0.8f, 0}}});
  c->states.push_back(std::move(play));
  c->defaultState = "Play";
  // A child of the canvas, not of the window: after a bonus, GoldOfflinePopup closes and the burst
  // appears half a second later, so under the popup it would stay hidden with its parent.
  GameObject* burst = UiObject(s, name, canvas, {360, 360}, {0, 200});
  AddPicture(*burst, "art/ui/coin");
  burst->AddComponent<engine::Animator>()->SetController(c);
  burst->SetActive(false);
  return burst;
}

// A fill bar with its track; returns the fill.
engine::Image* FillBar(engine::Scene& s, const std::string& name, GameObject* parent, Vec2 size, Vec2 at,
                       Color color) {
  GameObject* track = UiObject(s, name + "Track", parent, size, at);
  AddPanel(*track, Palette::Border, size.y / 2, false);
  GameObject* fillObject = UiObject(s, name, track, size, {0, 0});
  // The fill is laid over its whole track and `fillAmount` alone decides how much is seen: 0.25 on
  // a 700-wide bar shows 175.
  engine::RectTransform::Of(*fillObject)->Stretch();
  engine::Image* fill = AddPanel(*fillObject, color, size.y / 2, false);
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->fillAmount = 0;
  return fill;
}

// A small popup that confirms a bought boost; its button closes it.
GameObject* BoostSuccessPopup(engine::Scene& s, const std::string& name, GameObject* canvas, TextName title,
                              const std::string& icon) {
  GameObject* window = nullptr;
  GameObject* root = PopupRoot(s, name, canvas, {700, 620}, window);
  Localise(Caption(s, window, name + "Title", {640, 90}, {0, 220}, 60, ""), title);
  AddPicture(*UiObject(s, name + "Icon", window, {220, 220}, {0, 30}), icon);
  engine::Button* ok = AddButton(s, name + "OkBtn", window, {300, 110}, {0, -210}, Palette::Green);
  Localise(Caption(s, &ok->gameObject(), name + "OkText", {300, 110}, {0, 0}, 44, "", Palette::Light),
           TextName::awesome);
  // The button switches the root off directly, with no closing animation in between.
  ok->onClick.AddListener([root] { root->SetActive(false); });
  root->SetActive(false);
  return root;
}

CheckingGoldOffline* BuildOfflinePopup(engine::Engine& e, GameObject* canvas) {
  auto& s = e.scene;
  // The check lives on its own object outside the popup, so hiding the popup does not switch off
  // the component that opens it.
  auto* check = s.CreateObject("CheckingGoldOffline")->AddComponent<CheckingGoldOffline>();
  GameObject* window = nullptr;
  GameObject* root = PopupRoot(s, "offLineGoldPopup", canvas, {900, 1140}, window);
  auto* popup = root->AddComponent<GoldOfflinePopup>();
  Localise(Caption(s, window, "offlineTitle", {800, 90}, {0, 480}, 64, ""), TextName::welcome);
  Caption(s, window, "offlineSubtitle", {800, 60}, {0, 400}, 38, "Your cats kept fishing while you were away");
  AddPicture(*UiObject(s, "offlineCoin", window, {200, 200}, {0, 230}), "art/ui/coin");
  popup->parts.valueText = Caption(s, window, "valueText", {800, 130}, {0, 70}, 110, "0");

  engine::Button* x2 = AddButton(s, "x2Btn", window, {380, 200}, {-200, -170}, kVideo);
  AddPicture(*UiObject(s, "x2BtnIcon", &x2->gameObject(), {70, 70}, {-120, 40}), "art/ui/icon_video");
  Localise(Caption(s, &x2->gameObject(), "x2BtnTitle", {240, 60}, {40, 40}, 40, "", Palette::Light), TextName::earnX2);
  // This caption and the other two earn texts go to the check; the popup itself writes to
  // valueText alone.
  check->parts.earnTextX2 = Caption(s, &x2->gameObject(), "earnTextX2", {360, 70}, {0, -45}, 46, "", Palette::Light);
  // The listener keeps a plain pointer: it relies on the popup component living as long as its
  // button, which sits below it in the same tree.
  x2->onClick.AddListener([popup] { popup->WatchAdsToX2(); });

  engine::Button* x3 = AddButton(s, "x3Btn", window, {380, 200}, {200, -170}, Palette::Violet);
  AddPicture(*UiObject(s, "x3BtnIcon", &x3->gameObject(), {60, 60}, {-130, 40}), "art/ui/gem");
  // Printed from the constant that SpendDiamondToX3 charges, so the price shown and the price
  // taken stay equal.
  Caption(s, &x3->gameObject(), "x3BtnCost", {60, 60}, {-80, 40}, 40, std::to_string(GoldOfflinePopup::kTripleGemCost),
          Palette::Light);
  Localise(Caption(s, &x3->gameObject(), "x3BtnTitle", {220, 60}, {60, 40}, 40, "", Palette::Light), TextName::earnX3);
  check->parts.earnTextX3 = Caption(s, &x3->gameObject(), "earnTextX3", {360, 70}, {0, -45}, 46, "", Palette::Light);
  x3->onClick.AddListener([popup] { popup->SpendDiamondToX3(); });

  engine::Button* exit = AddButton(s, "exitButton", window, {420, 130}, {0, -420}, Palette::Green);
  Localise(Caption(s, &exit->gameObject(), "exitButtonTitle", {200, 70}, {-90, 0}, 44, "", Palette::Light),
           TextName::claim);
  check->parts.earnText = Caption(s, &exit->gameObject(), "earnText", {220, 70}, {90, 0}, 44, "", Palette::Light);
  exit->onClick.AddListener([popup] { popup->AddGoldClose(); });

  // All six parts have to be set: with one missing, HasParts fails and the popup hides itself when
  // it wakes.
  popup->parts.x2Btn = x2;
  popup->parts.x3Btn = x3;
  popup->parts.exitButton = exit;
  popup->parts.effect = CoinBurst(s, "offlineEffect", canvas);
  popup->parts.checkingGoldOffline = check;
  // The link runs both ways: the check holds the root to open, and the popup holds the check to
  // flag the amount as received.
  check->parts.offLineGoldPopup = root;
  root->SetActive(false);
  return check;
}

X2GoldPopup* BuildX2Popup(engine::Engine& e, GameObject* canvas) {
  auto& s = e.scene;
  GameObject* window = nullptr;
  GameObject* root = PopupRoot(s, "x2NotE", canvas, {900, 1100}, window);
  auto* popup = root->AddComponent<X2GoldPopup>();
  Localise(Caption(s, window, "x2Title", {760, 90}, {0, 470}, 64, ""), TextName::goldX2);
  Localise(Caption(s, window, "x2Description", {800, 150}, {0, 340}, 34, ""), TextName::youCanAccelerateYouCat);
  popup->parts.x2Image = AddPicture(*UiObject(s, "x2Image", window, {200, 200}, {0, 150}), "art/ui/icon_x2");
  popup->x2Sprite = "art/ui/icon_x2";
  Localise(Caption(s, window, "x2TimeTitle", {400, 60}, {-120, -20}, 38, ""), TextName::speedx2In);
  popup->parts.timeText = Caption(s, window, "timeText", {240, 80}, {170, -20}, 60, "00:00");
  popup->parts.processBarCustom = FillBar(s, "processBarCustom", window, {700, 50}, {0, -110}, Palette::Gold);
  Localise(Caption(s, window, "x2GrantText", {800, 60}, {0, -190}, 36, ""), TextName::addAnother150Second);

  engine::Button* video = AddButton(s, "x2Button", window, {360, 150}, {-200, -370}, kVideo);
  AddPicture(*UiObject(s, "x2ButtonIcon", &video->gameObject(), {80, 80}, {-110, 0}), "art/ui/icon_video");
  Localise(Caption(s, &video->gameObject(), "x2ButtonText", {220, 80}, {40, 0}, 44, "", Palette::Light),
           TextName::watch);
  video->onClick.AddListener([popup] { popup->WatchAds(); });
  engine::Button* gem = AddButton(s, "gemButton", window, {360, 150}, {200, -370}, Palette::Violet);
  AddPicture(*UiObject(s, "gemButtonIcon", &gem->gameObject(), {80, 80}, {-60, 0}), "art/ui/gem");
  Caption(s, &gem->gameObject(), "gemButtonText", {120, 80}, {50, 0}, 50, "3", Palette::Light);
  gem->onClick.AddListener([popup] { popup->UseDiamond(); });
  CloseButton(s, "closeX2Btn", window)->GetComponent<engine::Button>()->onClick.AddListener([popup] {
    popup->ClosePopup();
  });

  popup->parts.x2Button = video;
  popup->parts.gemButton = gem;
  // The confirmation hangs on the canvas, beside the offer, so it can stay up after the offer is
  // hidden.
  popup->parts.successPopup = BoostSuccessPopup(s, "x2SuccessPopup", canvas, TextName::speedX2, "art/ui/icon_x2");
  root->SetActive(false);
  return popup;
}

X5GoldPopup* BuildX5Popup(engine::Engine& e, GameObject* canvas) {
  auto& s = e.scene;
  GameObject* window = nullptr;
  GameObject* root = PopupRoot(s, "x5Popup", canvas, {900, 900}, window);
  auto* popup = root->AddComponent<X5GoldPopup>();
  Localise(Caption(s, window, "x5Title", {760, 90}, {0, 360}, 64, ""), TextName::speedX5);
  popup->parts.x5Image = AddPicture(*UiObject(s, "x5Image", window, {260, 260}, {0, 170}), "art/ui/sparkle");
  popup->x5Sprite = "art/ui/sparkle";
  // A child of the picture, so the label moves, scales and hides with it.
  Caption(s, &popup->parts.x5Image->gameObject(), "x5ImageLabel", {220, 120}, {0, 0}, 96, "x5");
  Localise(Caption(s, window, "x5Description", {800, 160}, {0, -60}, 38, ""), TextName::letWatchAVideo);
  engine::Button* video = AddButton(s, "x5Button", window, {420, 150}, {0, -290}, kVideo);
  AddPicture(*UiObject(s, "x5ButtonIcon", &video->gameObject(), {80, 80}, {-130, 0}), "art/ui/icon_video");
  Localise(Caption(s, &video->gameObject(), "x5ButtonText", {260, 80}, {40, 0}, 44, "", Palette::Light),
           TextName::watch);
  video->onClick.AddListener([popup] { popup->X5GoldWatchAds(); });
  CloseButton(s, "closeX5Btn", window)->GetComponent<engine::Button>()->onClick.AddListener([popup] {
    popup->Close();
  });
  popup->parts.x5Button = video;
  popup->parts.successPopup = BoostSuccessPopup(s, "x5SuccessPopup", canvas, TextName::speedX5, "art/ui/sparkle");
  root->SetActive(false);
  return popup;
}

// The main screen's entries of the boost offers, under the top bar at the right.
void BuildBoostEntries(engine::Scene& s, GameObject* canvas) {
  // Placed from the canvas's top right corner: the centre is 100 in from the edge, which leaves 25
  // beside a 150-wide button. The x5 entry sits 170 lower, with a gap of 20 between the two.
  engine::Button* x2 = AddButton(s, "speedX2Btn", canvas, {150, 150}, {-100, -340}, Palette::Cream, {1, 1});
  // At 210 on a 150 button, the glow reaches 30 beyond each edge. SpeedX2Button receives it as its
  // effect.
  GameObject* glow = UiObject(s, "x2Glow", &x2->gameObject(), {210, 210}, {0, 0});
  AddPicture(*glow, "art/ui/sparkle");
  AddPicture(*UiObject(s, "speedX2Icon", &x2->gameObject(), {120, 120}, {0, 0}), "art/ui/icon_x2");
  auto* speed = x2->gameObject().AddComponent<SpeedX2Button>();
  speed->parts.effect = glow;
  x2->onClick.AddListener([speed] {
    speed->RepeatCheck();
    speed->engine().events.Raise(OpenX2OfferEvent{false});
  });

  engine::Button* x5 = AddButton(s, "x5Btn", canvas, {150, 150}, {-100, -510}, Palette::Gold, {1, 1});
  Caption(s, &x5->gameObject(), "x5BtnText", {150, 100}, {0, 0}, 64, "x5");
  // The popups do not exist yet when the entries are built, so clicks raise events; BuildOffers
  // gives the popups to BoostOfferRequests afterwards.
  x5->onClick.AddListener([x5] { x5->engine().events.Raise(OpenX5OfferEvent{}); });
}

FreeOfferUI* BuildFreeOfferWindow(engine::Engine& e, GameObject* canvas) {
  auto& s = e.scene;
  GameObject* window = nullptr;
  GameObject* root = PopupRoot(s, "freeOfferUI", canvas, {940, 1000}, window);
  auto* offer = root->AddComponent<FreeOfferUI>();
  Caption(s, window, "freeOfferTitle", {800, 90}, {0, 410}, 60, "Upgrade your cat!");
  Caption(s, window, "freeOfferSubtitle", {820, 60}, {0, 330}, 36, "Get it two levels higher");
  GameObject* from = UiObject(s, "currentHolder", window, {260, 260}, {-240, 120});
  // The 0.9 sits on the holder, so the 256 picture inside shows at about 230 while its own scale
  // stays untouched.
  from->transform.localScale = {0.9f, 0.9f};
  offer->parts.currentImage = AddPicture(*UiObject(s, "currentImage", from, {256, 256}, {0, 0}), "");
  AddPicture(*UiObject(s, "freeOfferArrow", window, {120, 120}, {0, 120}), "art/ui/star");
  GameObject* to = UiObject(s, "upgradeHolder", window, {260, 260}, {240, 120});
  to->transform.localScale = {0.9f, 0.9f};
  offer->parts.upgradeImage = AddPicture(*UiObject(s, "upgradeImage", to, {256, 256}, {0, 0}), "");
  offer->parts.currentName = Caption(s, window, "currentName", {420, 60}, {-240, -50}, 32, "");
  offer->parts.upgradeName = Caption(s, window, "upgradeName", {420, 60}, {240, -50}, 32, "");

  engine::Button* video = AddButton(s, "upgradeAdButton", window, {380, 150}, {-200, -240}, kVideo);
  AddPicture(*UiObject(s, "upgradeAdIcon", &video->gameObject(), {80, 80}, {-110, 0}), "art/ui/icon_video");
  Localise(Caption(s, &video->gameObject(), "upgradeAdText", {220, 80}, {40, 0}, 44, "", Palette::Light),
           TextName::watch);
  video->onClick.AddListener([offer] { offer->UpgradeByAd(); });
  engine::Button* gem = AddButton(s, "upgradeGemButton", window, {380, 150}, {200, -240}, Palette::Violet);
  AddPicture(*UiObject(s, "upgradeGemIcon", &gem->gameObject(), {80, 80}, {-60, 0}), "art/ui/gem");
  // The label follows kUpgradeGemCost, so a new price needs no change here.
  Caption(s, &gem->gameObject(), "upgradeGemText", {120, 80}, {50, 0}, 50,
          std::to_string(FreeOfferUI::kUpgradeGemCost), Palette::Light);
  gem->onClick.AddListener([offer] { offer->UpgradeByGem(); });
  engine::Button* exit = AddButton(s, "exitButton", window, {320, 100}, {0, -400}, Palette::Locked);
  Localise(Caption(s, &exit->gameObject(), "freeOfferExitText", {320, 100}, {0, 0}, 40, "", Palette::Light),
           TextName::later);
  exit->onClick.AddListener([offer] { offer->Close(); });
  // The offline popup has an object named exitButton too, so this one is passed by pointer instead
  // of being looked up by name.
  offer->parts.exitButton = exit;
  root->SetActive(false);
  return offer;
}

NewCatPopup* BuildNewCatPopup(engine::Engine& e, GameObject* canvas) {
  auto& s = e.scene;
  GameObject* window = nullptr;
  GameObject* root = PopupRoot(s, "newCatPopup", canvas, {820, 1040}, window);
  auto* popup = root->AddComponent<NewCatPopup>();
  Localise(Caption(s, window, "newCatTitle", {700, 90}, {0, 440}, 60, ""), TextName::congratulation);
  GameObject* holder = UiObject(s, "resultHolder", window, {300, 300}, {0, 220});
  // Setup gives the picture its native size, while the 1.1 enlargement sits on the holder and is
  // left alone.
  holder->transform.localScale = {1.1f, 1.1f};
  NewCatPopup::Parts& p = popup->parts;
  p.resultCat = AddPicture(*UiObject(s, "resultCat", holder, {256, 256}, {0, 0}), "");
  p.nameText = Caption(s, window, "nameText", {700, 70}, {0, 30}, 50, "");
  p.levelText = Caption(s, window, "levelText", {300, 60}, {0, -40}, 40, "");
  Caption(s, window, "revenueTitle", {220, 50}, {-240, -130}, 34, "Revenue");
  p.progressRevenue = FillBar(s, "progressRevenue", window, {420, 40}, {110, -130}, Palette::Gold);
  Caption(s, window, "speedTitle", {220, 50}, {-240, -210}, 34, "Speed");
  p.progressSpeed = FillBar(s, "progressSpeed", window, {420, 40}, {110, -210}, Palette::Green);
  engine::Button* ok = AddButton(s, "closeNewCatBtn", window, {320, 110}, {0, -390}, Palette::Green);
  Localise(Caption(s, &ok->gameObject(), "closeNewCatText", {320, 110}, {0, 0}, 44, "", Palette::Light),
           TextName::awesome);
  ok->onClick.AddListener([popup] { popup->Close(); });
  root->SetActive(false);
  return popup;
}

// The badge on the shop button that tells of a free cat for a video.
GameObject* FreeBadge(engine::Scene& s) {
  // The shop button has to exist already. Without it the result is null, and that null is what the
  // shop gets as its freeText.
  GameObject* shopButton = FindAny(s, "shopBtn");
  if (!shopButton) return nullptr;
  GameObject* badge = UiObject(s, "freeText", shopButton, {130, 54}, {0, 80});
  AddPanel(*badge, Color::Hex(0xE53935), 24, false);
  Localise(Caption(s, badge, "freeTextLabel", {130, 54}, {0, 0}, 32, "", Palette::Light), TextName::free);
  badge->SetActive(false);
  return badge;
}
}  // namespace

void BuildOffers(engine::Engine& e, GardenParts&) {
  auto& s = e.scene;
  GameObject* canvas = s.CreateObject("OffersCanvas");
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kOffersCanvasOrder;

  BuildBoostEntries(s, canvas);
  // The returned check is not needed here: the builder has already tied it to its popup.
  BuildOfflinePopup(e, canvas);
  X2GoldPopup* x2 = BuildX2Popup(e, canvas);
  X5GoldPopup* x5 = BuildX5Popup(e, canvas);
  auto* requests = s.CreateObject("BoostOffers")->AddComponent<BoostOfferRequests>();
  requests->parts.x2Popup = x2;
  requests->parts.x5Popup = x5;

  FreeOfferUI* offer = BuildFreeOfferWindow(e, canvas);
  NewCatPopup* newCat = BuildNewCatPopup(e, canvas);
  // A scene without a ShopUI still gets every window, but the free offer and the new-cat popup are
  // not linked to a shop, so the shop has to be built first for them to be connected.
  if (ShopUI* shop = FindAnyOfType<ShopUI>(s)) {
    // The shop takes the windows as objects, while the offer takes the shop component, so each
    // side can reach the other.
    shop->parts.freeOfferUI = &offer->gameObject();
    shop->parts.newCatPopup = &newCat->gameObject();
    shop->parts.freeText = FreeBadge(s);
    offer->parts.shopUI = shop;
  }
}

}  // namespace purrlox
