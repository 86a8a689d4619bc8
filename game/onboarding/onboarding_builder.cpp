/*
 * Builds the onboarding's objects in code and connects them to the garden's controls, which it
 * looks up by name or type while it runs, so those controls have to exist first. One canvas holds
 * the tutorial steps, stories, dialogs and hands, and nested canvases with their own drawing
 * orders decide what lies over what. Presses and popup events are bound to the tutorial, shop
 * tutorial and highlight components, which then do the work. The same HintSystem is handed to all
 * three.
 */
#include "game/onboarding/onboarding_builder.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "game/economy/booster_popup.h"
#include "game/economy/reward_popup.h"
#include "game/economy/shop_ui.h"
#include "game/economy/x2_gold_popup.h"
#include "game/missions/mission_popup.h"
#include "game/onboarding/collect_gold_tutorial_hand.h"
#include "game/onboarding/feature_highlight.h"
#include "game/onboarding/hint_system.h"
#include "game/onboarding/pointing_hand.h"
#include "game/onboarding/skip.h"
#include "game/onboarding/story_line.h"
#include "game/onboarding/storyline_animation.h"
#include "game/onboarding/tutorial_dialog.h"
#include "game/onboarding/tutorial_manager.h"
#include "game/onboarding/tutorial_shop.h"
#include "game/onboarding/tutorial_step.h"
#include "game/core/garden_parts.h"
#include "game/core/ui_kit.h"
#include "game/economy/fusion_popup.h"
#include "game/core/language_text.h"
#include "game/core/popup_marker.h"

namespace purrlox {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace ui_kit;

// Above the heads-up display (5), the economy (10), the shop (20) and its window (25).
constexpr int kOnboardingOrder = 100;
constexpr int kHandOrder = 103;         // over a control lifted by a step (102)
constexpr int kHighlightOrder = 106;    // under the highlighted button (107)
constexpr int kFocusOrder = 108;
constexpr int kShopHandOrder = 111;     // over the booster tutorial's lifts (up to 110)
constexpr int kFusionOrder = 24;        // over the level-up popup of the shop's canvas
const Color kDim{0.16f, 0.1f, 0.07f, 0.55f};
// Fully transparent, for a panel that has to take touches without being seen.
const Color kClear{1, 1, 1, 0};

// Null means either that no object has this name or that the object has no Button; callers keep
// the null and test it before they add a listener.
engine::Button* ButtonNamed(engine::Scene& s, const std::string& name) {
  GameObject* o = FindAny(s, name);
  return o ? o->GetComponent<engine::Button>() : nullptr;
}

// The new object fills its parent. Callers that want a margin give it a negative sizeDelta
// afterwards, which makes it that much smaller than the parent.
GameObject* Stretched(engine::Scene& s, const std::string& name, GameObject* parent) {
  GameObject* o = engine::CreateUiObject(s, name, parent);
  engine::RectTransform::Of(*o)->Stretch();
  return o;
}
// A layer of its own drawing order inside the onboarding canvas.
GameObject* Layer(engine::Scene& s, const std::string& name, GameObject* parent, int order) {
  // Without overrideSorting a nested canvas would be drawn in its parent's order, and the numbers
  // that put hands over lifted controls would have no effect.
  GameObject* o = Stretched(s, name, parent);
  auto* c = o->AddComponent<engine::Canvas>();
  c->overrideSorting = true;
  c->sortingOrder = order;
  return o;
}
// The text starts empty and is filled through the LanguageText component by its key. Translations
// differ in length, so the font may shrink to 60 percent of the wanted size: 46 can go down to
// 27.6.
engine::Text* Localised(GameObject& o, float size, TextName key, Color color = Palette::Cocoa) {
  engine::Text* text = AddText(o, size, "", engine::TextAnchor::MiddleCenter, color);
  text->bestFit = true;
  text->maxFontSize = size;
  text->minFontSize = size * 0.6f;
  o.AddComponent<LanguageText>()->textName = key;
  return text;
}
// The caption's box is 30 narrower and 20 lower than the button, so long words shrink before they
// touch the edge: a 460 by 140 button leaves 430 by 120 for its text. The listener is left to the
// caller.
engine::Button* CaptionButton(engine::Scene& s, const std::string& name, GameObject* parent, Vec2 size, Vec2 at,
                              Color color, TextName caption, Vec2 anchor = {0.5f, 0.5f}) {
  GameObject* o = UiObject(s, name, parent, size, at, anchor);
  AddPanel(*o, color, 28);
  Localised(*UiObject(s, name + "Text", o, {size.x - 30, size.y - 20}, {0, 0}), 46, caption, Palette::Light);
  return o->AddComponent<engine::Button>();
}

// A pointing hand on `parent`; its picture's fingertip is the hand's point.
PointingHand* Hand(engine::Scene& s, const std::string& name, GameObject* parent) {
  // The holder stays active and just the picture starts hidden, unlike in FixedHand.
  GameObject* o = UiObject(s, name, parent, {10, 10}, {0, 0});
  auto* hand = o->AddComponent<PointingHand>();
  GameObject* picture = UiObject(s, name + "Picture", o, {170, 170}, {0, 0});
  // The pivot is the part of the picture that lies on the holder's position: 0.3 of 170 is 51 from
  // the left edge, and 0.95 of 170 is 161.5 up from the bottom.
  engine::RectTransform::Of(*picture)->pivot = {0.3f, 0.95f};
  AddPicture(*picture, "art/ui/hand");
  picture->SetActive(false);
  hand->parts.visual = picture;
  return hand;
}
// A hand that always points at one control (hint and highlight markers).
GameObject* FixedHand(engine::Scene& s, const std::string& name, GameObject* parent, GameObject* target,
                      const std::string& picture = "art/ui/hand", Vec2 size = {170, 170}, Vec2 pivot = {0.3f, 0.95f}) {
  // The target is set once here and may be null when the screen lacks that control. The holder
  // itself is switched off as well, so the marker is shown and hidden with SetActive on the
  // returned object, as HintShop does.
  GameObject* o = UiObject(s, name, parent, {10, 10}, {0, 0});
  auto* hand = o->AddComponent<PointingHand>();
  GameObject* visual = UiObject(s, name + "Picture", o, size, {0, 0});
  engine::RectTransform::Of(*visual)->pivot = pivot;
  AddPicture(*visual, picture);
  visual->SetActive(false);
  hand->parts.visual = visual;
  hand->PointAt(target);
  o->SetActive(false);
  return o;
}

// The girl speaking one line, at the bottom of the screen; touches pass through it.
// By default it sits at the top, clear of the board and of the buttons below it.
// `fromTop` places it below the top edge; a negative value places it that far above the bottom edge.
TutorialDialog* GirlDialog(engine::Scene& s, const std::string& name, GameObject* parent, TextName line,
                           float fromTop = 350) {
  // The sign picks the edge to anchor to, and negating the value gives the right direction for
  // both: 350 becomes y = -350 from the top edge, -250 becomes y = 250 from the bottom edge.
  GameObject* o = fromTop >= 0 ? UiObject(s, name, parent, {1000, 330}, {0, -fromTop}, {0.5f, 1})
                               : UiObject(s, name, parent, {1000, 330}, {0, -fromTop}, {0.5f, 0});
  auto* dialog = o->AddComponent<TutorialDialog>();
  GameObject* bubble = UiObject(s, name + "Bubble", o, {740, 300}, {120, 0});
  AddPanel(*bubble, Palette::Border, 40, false);
  GameObject* inner = Stretched(s, name + "BubbleFill", bubble);
  // The fill is 10 smaller than the bubble in both directions, 730 by 290 inside 740 by 300, so a
  // strip of the border colour 5 wide stays visible all round.
  engine::RectTransform::Of(*inner)->sizeDelta = {-10, -10};
  AddPanel(*inner, Palette::Cream, 36, false);
  Localised(*UiObject(s, name + "Text", bubble, {680, 250}, {0, 0}), 44, line);
  AddPicture(*UiObject(s, name + "Face", o, {300, 300}, {-360, 10}), "art/story/girl_face");
  o->SetActive(false);
  return dialog;
}

// A step of a tutorial. Steps that ask for a control dim the screen and lift it;
// steps on the board leave it clear so the cats can be touched.
// Steps whose dialog speaks (merge, fishing, collecting) show no line of their own.
TutorialStep* Step(engine::Scene& s, GameObject* parent, const std::string& name, StepGoal goal,
                   std::optional<TextName> text, GameObject* lifted = nullptr) {
  GameObject* o = Stretched(s, name, parent);
  auto* step = o->AddComponent<TutorialStep>();
  step->goal = goal;
  // These two goals ask for a press on one particular control. Their full-screen panel takes
  // touches, so the controls beneath it do not answer; the control to press has to be lifted over
  // the panel or, for Continue, be the step's own button.
  const bool dims = goal == StepGoal::QuickBuy || goal == StepGoal::Continue;
  if (dims) AddPanel(*o, kDim, 0, true);
  if (text) {
    GameObject* bubble = UiObject(s, name + "Bubble", o, {920, 200}, {0, -330}, {0.5f, 1});
    AddPanel(*bubble, Palette::Cream, 36, false);
    Localised(*UiObject(s, "tutorialText", bubble, {860, 170}, {0, 0}), 46, *text);
  }
  if (goal == StepGoal::Continue) {
    engine::Button* next = CaptionButton(s, "tutorialNextBtn", o, {460, 140}, {0, 620}, Palette::Green,
                                         TextName::tapContinue, {0.5f, 0});
    // The manager is looked up at the moment of the press, as a step is built without knowing it.
    // With no instance the press does nothing.
    next->onClick.AddListener([&e = s.engine()] {
      if (auto* manager = TutorialManager::instance(e)) manager->PlayNextStepTutorial();
    });
    step->parts.continueButton = &next->gameObject();
  }
  // Null for a step that lifts nothing, and also when the control was not found on the screen.
  step->lifted = lifted;
  o->SetActive(false);
  return step;
}

struct StoryPlan {
  int id = 0;
  int eventId = 0;
  std::vector<TextName> pages;
};

// The stories' pages (localisation keys) are content: text/stories.json.
std::vector<StoryPlan> LoadStories(engine::Engine& e) {
  std::vector<StoryPlan> plans;
  // A missing text gives an empty list without a warning, so the garden then simply has no
  // stories. A text that is there but malformed is logged below.
  auto text = e.resources.LoadText("text/stories");
  if (!text) return plans;
  // The last argument turns exceptions off: a syntax error yields a discarded value, which the
  // next test catches, instead of throwing out of the builder.
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.contains("stories") || !json["stories"].is_array()) {
    engine::Debug::LogWarning("stories: not a list of stories");
    return plans;
  }
  for (const auto& story : json["stories"]) {
    StoryPlan plan;
    plan.id = story.value("id", 0);
    // A story that names no event uses its own id, so id 2 without an eventId gets event 2.
    plan.eventId = story.value("eventId", plan.id);
    if (story.contains("pages") && story["pages"].is_array())
      for (const auto& page : story["pages"])
        if (page.is_string())
          if (auto key = TextNameFromKey(page.get<std::string>())) plan.pages.push_back(*key);
    // A missing id was read as 0 and fails here. So does a story whose page keys are all unknown,
    // since such keys are skipped while the pages are collected and the list ends up empty.
    if (plan.id > 0 && !plan.pages.empty())
      plans.push_back(std::move(plan));
    else
      engine::Debug::LogWarning("stories: a story without an id or pages was left out");
  }
  return plans;
}

// The illustration of each story's pages.
std::vector<std::string> StoryPictures(int id) {
  // The result must never be empty, because BuildStory takes its front picture at once. Story 2
  // lists the same picture twice, for its second and third page; an id without a case of its own
  // gets the single default picture.
  switch (id) {
    case 1: return {"art/story/story1_hello", "art/story/story1_home"};
    case 2: return {"art/story/story2_room", "art/story/story2_mom", "art/story/story2_mom"};
    default: return {"art/story/story3_hope"};
  }
}

StoryLine* BuildStory(engine::Scene& s, GameObject* canvas, const StoryPlan& plan) {
  // The dimmed root covers the screen and takes touches, so nothing beneath a story can be pressed
  // while it is open. StoryLine and StorylineAnimation sit on this same object and receive the
  // pieces made below through their parts.
  GameObject* o = Stretched(s, "StoryLine" + std::to_string(plan.id), canvas);
  AddPanel(*o, kDim, 0, true);
  auto* story = o->AddComponent<StoryLine>();
  auto* animation = o->AddComponent<StorylineAnimation>();
  story->ID = plan.id;
  story->eventID = plan.eventId;
  story->translate = true;
  story->languageTexts = plan.pages;
  // One blank entry for each page keeps contents as long as languageTexts, so that one page number
  // fits both lists; the words themselves are given as keys.
  story->contents.assign(plan.pages.size(), std::string());
  story->pictures = StoryPictures(plan.id);
  story->parts.storylineAnimation = animation;

  GameObject* root = UiObject(s, "storyRoot", o, {980, 1500}, {0, 40});
  AddPanel(*root, Palette::Border, 48, false);
  GameObject* fill = Stretched(s, "storyRootFill", root);
  engine::RectTransform::Of(*fill)->sizeDelta = {-12, -12};
  AddPanel(*fill, Palette::Cream, 44, false);
  GameObject* frame = UiObject(s, "storyPictureFrame", root, {900, 820}, {0, -450}, {0.5f, 1});
  AddPanel(*frame, Color::Hex(0xA9E4F5), 36, false);
  story->parts.picture = AddPicture(*UiObject(s, "storyPicture", frame, {880, 800}, {0, 0}), story->pictures.front());
  story->parts.picture->preserveAspect = true;
  animation->parts.character = UiObject(s, "storyCharacter", root, {280, 280}, {180, 330}, {0, 0});
  AddPicture(*animation->parts.character, "art/story/girl_face");
  GameObject* dialog = UiObject(s, "storyDialog", root, {600, 420}, {-330, 330}, {1, 0});
  AddPanel(*dialog, Color::Hex(0xFFFDF8), 40, false);
  engine::Text* text = AddText(*UiObject(s, "storyText", dialog, {550, 380}, {0, 0}), 46, "");
  text->bestFit = true;
  text->maxFontSize = 46;
  text->minFontSize = 28;
  story->parts.textContent = text;
  animation->parts.root = root;
  animation->parts.dialog = dialog;

  GameObject* tap = UiObject(s, "tapContinueText", o, {700, 70}, {0, 215}, {0.5f, 0});
  Localised(*tap, 42, TextName::tapContinue, Palette::Light);
  animation->parts.tapContinueText = tap;
  // The whole screen turns the page; the close button on the last page does too.
  GameObject* area = Stretched(s, "storyTapArea", o);
  AddPanel(*area, kClear, 0, true);
  auto* areaButton = area->AddComponent<engine::Button>();
  // The button covers the whole screen and its panel is transparent, so it gets no press effect.
  areaButton->transition = engine::ButtonTransition::None;
  // Capturing the bare pointer works because both buttons are children of the story's own object
  // and do not outlive it.
  areaButton->onClick.AddListener([story] { story->Next(); });
  story->parts.tapArea = area;
  engine::Button* close = CaptionButton(s, "storyCloseBtn", o, {420, 110}, {0, 110}, Palette::Green,
                                        TextName::awesome, {0.5f, 0});
  close->onClick.AddListener([story] { story->Next(); });
  story->closeButton = &close->gameObject();
  o->SetActive(false);
  return story;
}

// The new-cat popup gets a face when the garden has built none for it: a panel and
// the button that closes it (the tutorial waits for that).
GameObject* BuildFusionPopupView(engine::Scene& s, FusionPopup* fusion) {
  // Returns the object whose press closes the popup, for the tutorial to wait on. It is null when
  // the garden has no such popup.
  if (!fusion) return nullptr;
  GameObject& popup = fusion->gameObject();
  // A popup with children already has a face, and building another would put a second panel over
  // it. Its close button is looked up by name instead, which gives null when there is none.
  if (!popup.Children().empty()) return FindAny(s, "closeFusionBtn");
  auto* canvas = popup.AddComponent<engine::Canvas>();
  canvas->sortingOrder = kFusionOrder;
  // The popup object comes from elsewhere and may carry the marker already, so a second one is
  // avoided.
  if (!popup.GetComponent<PopupMarker>()) popup.AddComponent<PopupMarker>();
  // Only its button takes touches: what the popup covers stays usable.
  GameObject* dim = Stretched(s, "fusionDim", &popup);
  AddPanel(*dim, kDim, 0, false);
  GameObject* panel = UiObject(s, "fusionPanel", &popup, {820, 760}, {0, 0});
  AddPanel(*panel, Palette::Cream, 40, false);
  Localised(*UiObject(s, "fusionTitle", panel, {700, 110}, {0, 270}), 64, TextName::newCatFound);
  AddPicture(*UiObject(s, "fusionStar", panel, {360, 360}, {0, 20}), "art/ui/star");
  engine::Button* close = CaptionButton(s, "closeFusionBtn", panel, {360, 130}, {0, -270}, Palette::Green,
                                        TextName::awesome);
  close->onClick.AddListener([fusion] { fusion->gameObject().SetActive(false); });
  return &close->gameObject();
}

// This hand is a sprite in the garden's world, not a picture on the canvas, so its sizes and
// offsets are in world units. The offset and the quarter turn belong to the child, which leaves
// the parent's own position and rotation free. BuildTutorials makes it the companion of the
// collecting step.
GameObject* BuildCollectHand(engine::Scene& s) {
  GameObject* o = s.CreateObject("TutorialCollectHand");
  o->AddComponent<CollectGoldTutorialHand>();
  GameObject* picture = s.CreateObject("TutorialCollectHandPicture", o);
  picture->transform.localPosition = {0.45f, -0.25f};
  picture->transform.localRotation = -90;
  AddSprite(*picture, "art/ui/hand", {1.1f, 1.1f}, engine::SortingLayer::Foreground, 50);
  o->SetActive(false);
  return o;
}

void BuildTutorials(engine::Engine& e, GameObject* canvas, TutorialManager* manager) {
  auto& s = e.scene;
  // Looked up once and lifted by both buying steps; when it is null those steps are still built,
  // with nothing to lift.
  GameObject* quick = FindAny(s, "quickBuyButton");
  Tutorial one;
  one.ID = 1;
  // The order of this list is the order of the steps. A braced list is evaluated from left to
  // right, so the objects are also created in that order. Buying and opening come twice because
  // the merge needs two cats.
  for (TutorialStep* step : {
           Step(s, canvas, "TutorialLayer0", StepGoal::QuickBuy, TextName::tutQuickBuy, quick),
           Step(s, canvas, "TutorialLayer1", StepGoal::OpenEgg, TextName::tutOpenEgg),
           Step(s, canvas, "TutorialLayer2", StepGoal::QuickBuy, TextName::tutQuickBuy, quick),
           Step(s, canvas, "TutorialLayer3", StepGoal::OpenEgg, TextName::tutOpenEgg),
           Step(s, canvas, "TutorialLayer4", StepGoal::Continue, TextName::tutTwoCats),
           Step(s, canvas, "TutorialLayer5", StepGoal::Merge, std::nullopt),
           Step(s, canvas, "TutorialLayer6", StepGoal::Fish, std::nullopt),
       })
    one.steps.push_back(&step->gameObject());
  Tutorial two;
  two.ID = 2;
  // Made ahead of the list because its companion has to be set, so it is created before the two
  // steps that precede it in the tutorial.
  TutorialStep* collect = Step(s, canvas, "TutorialCollectCoin", StepGoal::Collect, std::nullopt);
  collect->companion = BuildCollectHand(s);
  // The names TutorialLayer0 and TutorialLayer1 are used by the first tutorial too. Reach a step
  // through its tutorial's list, as a search by name could find the wrong one.
  for (TutorialStep* step : {
           Step(s, canvas, "TutorialLayer0", StepGoal::WaitGold, TextName::tutWaitFish),
           Step(s, canvas, "TutorialLayer1", StepGoal::Continue, TextName::tutFishCaught),
           collect,
       })
    two.steps.push_back(&step->gameObject());
  // Tutorial 3 runs in the shop (TutorialShop); it is listed so it can be found by ID.
  Tutorial three;
  three.ID = 3;
  // The step lists are moved, so the three locals must not be used afterwards. The third tutorial
  // has an ID and no steps.
  manager->tutorials = {std::move(one), std::move(two), std::move(three)};
  manager->parts.mergeDialog = GirlDialog(s, "mergeDialog", canvas, TextName::letMergeThem);
  manager->parts.fishingDialog = GirlDialog(s, "fishingDialog", canvas, TextName::dragVedoOnto);
  manager->parts.collectDialog = GirlDialog(s, "collectDialog", canvas, TextName::tapOnTheDish);
}

// Finds the shop's controls, builds the mask, the four hands and the dialog, then binds the
// controls to the tutorial: the shop button leads to Step2, the other tab to Step3, and the two
// close buttons end their parts. A control that was not found stays null and gets no listener.
void BuildTutorialShop(engine::Engine& e, GameObject* canvas, TutorialShop* tut, HintSystem* hints) {
  auto& s = e.scene;
  tut->shopButton = ButtonNamed(s, "shopBtn");
  tut->shopOtherTitle = ButtonNamed(s, "otherButton");
  tut->closeButton = ButtonNamed(s, "closeShopBtn");
  tut->boosterCloseButton = ButtonNamed(s, "closeBoosterBtn");
  if (auto* boosters = FindAnyOfType<BoosterPopup>(s)) tut->shopOtherContent = boosters->parts.container;
  TutorialShop::Parts& p = tut->parts;
  p.hintSystem = hints;
  tut->levelCatTutorial = 6;

  // Order 101 puts the mask over the onboarding canvas at 100 and under a control lifted to 102 or
  // higher. It takes touches, so while it is shown just the lifted controls and the layers above
  // it can be pressed.
  GameObject* mask = Layer(s, "tutorialShopMask", canvas, 101);
  AddPanel(*mask, kDim, 0, true);
  p.mask = mask;
  p.maskCanvas = mask->GetComponent<engine::Canvas>();
  mask->SetActive(false);
  GameObject* hands = Layer(s, "tutorialShopHands", canvas, kShopHandOrder);
  // Passing the null on keeps the hand itself in place for a missing button, so the tutorial's
  // four hand parts are set in every case.
  auto handOn = [&](const std::string& name, engine::Button* target) {
    return FixedHand(s, name, hands, target ? &target->gameObject() : nullptr);
  };
  p.hand0 = handOn("shopTutorialHand0", tut->shopButton);
  p.hand1 = handOn("shopTutorialHand1", tut->shopOtherTitle);
  // The first booster row's buy button is made with the window; the hand finds it when shown.
  p.hand2 = FixedHand(s, "shopTutorialHand2", hands, nullptr);
  p.hand3 = handOn("shopTutorialHand3", tut->closeButton);

  // The dialog shares the hands' layer at 111, which keeps it and its button over the mask and
  // over the lifted controls. Its panel takes touches, unlike the girl's dialogs, which let them
  // through.
  GameObject* dialog = UiObject(s, "shopTutorialDialog", hands, {1000, 360}, {0, 330}, {0.5f, 0});
  AddPanel(*dialog, Palette::Cream, 40, true);
  Localised(*UiObject(s, "shopTutorialText", dialog, {640, 300}, {110, 0}), 44, TextName::nowYouCanBuyUpgrade);
  AddPicture(*UiObject(s, "shopTutorialFace", dialog, {280, 280}, {-340, 10}), "art/story/girl_face");
  engine::Button* ok = CaptionButton(s, "shopTutorialDialogBtn", dialog, {240, 100}, {-150, -120}, Palette::Green,
                                     TextName::Yes, {1, 0.5f});
  ok->onClick.AddListener([tut] { tut->TurnOffDialog(); });
  dialog->SetActive(false);
  p.dialog = dialog;

  // The controls call the steps; each step checks for itself whether it applies.
  if (tut->shopButton) tut->shopButton->onClick.AddListener([tut] { tut->Step2(); });
  if (tut->shopOtherTitle) tut->shopOtherTitle->onClick.AddListener([tut] { tut->Step3(); });
  if (tut->closeButton) tut->closeButton->onClick.AddListener([tut] { tut->FinishTutorial(); });
  if (tut->boosterCloseButton) tut->boosterCloseButton->onClick.AddListener([tut] { tut->BoosterWindowClosed(); });
}

// Wires the highlight in three stages: the buttons it may introduce, the two layers it draws on,
// and the calls that tell it a feature was opened or used. The room differs from the others: it
// has a marker but no dialog, so a press on its button finishes its highlight directly.
void BuildHighlight(engine::Engine& e, GameObject* canvas, FeatureHighlight* h, HintSystem* hints) {
  auto& s = e.scene;
  h->shopBtn = FindAny(s, "shopBtn");
  h->roomBtn = FindAny(s, "roomBtn");
  h->missionBtn = FindAny(s, "missionBtn");
  h->goldX2Btn = FindAny(s, "speedX2Btn");
  h->quickShopBtn = FindAny(s, "quickBuyButton");
  FeatureHighlight::Parts& p = h->parts;
  p.hintSystem = hints;

  GameObject* layer = Layer(s, "featureHighlightPopup", canvas, kHighlightOrder);
  // This panel lets touches through while bgpopup, made next, takes them, so the screen is blocked
  // just while bgpopup is shown. Together they darken more than either alone: 0.45 times 0.65
  // leaves about 0.29 of the picture behind, a cover of roughly 0.71.
  p.highlightImage = AddPanel(*layer, kDim, 0, false);
  p.featureHighlightPopup = layer;
  GameObject* bg = Stretched(s, "bgpopup", layer);
  AddPanel(*bg, Color{0.16f, 0.1f, 0.07f, 0.35f}, 0, true);
  p.bgpopup = bg;
  // The effect, the anchor and the feature's name are children of bgpopup, so hiding it hides them
  // all.
  p.effect = UiObject(s, "highlightEffect", bg, {520, 520}, {0, 0});
  AddPicture(*p.effect, "art/ui/sparkle");
  p.anchor = UiObject(s, "highlightAnchor", bg, {10, 10}, {0, 0});
  GameObject* name = UiObject(s, "featureName", bg, {800, 120}, {0, -260});
  p.featureName = AddText(*name, 72, "", engine::TextAnchor::MiddleCenter, Palette::Light);
  bg->SetActive(false);
  layer->SetActive(false);

  // Markers and dialogs have a layer of their own, so they can stay when the dimming layer is
  // switched off. At 108 they also lie over the highlighted button at 107. The layer itself stays
  // active; its children start hidden.
  GameObject* marks = Layer(s, "featureFocus", canvas, kFocusOrder);
  auto focus = [&](const std::string& n, GameObject* target) {
    // The ring uses the same component as the hands, but with a pivot in its middle, so it
    // surrounds the button instead of touching it with one point.
    return FixedHand(s, n, marks, target, "art/ui/focus_ring", {230, 230}, {0.5f, 0.5f});
  };
  p.shopFocus = focus("shopFocus", h->shopBtn);
  p.X2Focus = focus("X2Focus", h->goldX2Btn);
  p.missionFocus = focus("missionFocus", h->missionBtn);
  p.roomFocus = focus("roomFocus", h->roomBtn);
  // Near the bottom: the shop's title, tabs and close button stay in sight above it.
  TutorialDialog* shopDialog = GirlDialog(s, "shopDialogTut", marks, TextName::thisIsCatShop, -250);
  TutorialDialog* x2Dialog = GirlDialog(s, "X2DialogTut", marks, TextName::youCanAccelerateYouCat);
  TutorialDialog* missionDialog = GirlDialog(s, "missionDialogTut", marks, TextName::hereIsTheList);
  p.shopDialogTut = &shopDialog->gameObject();
  p.X2DialogTut = &x2Dialog->gameObject();
  p.missionDialogTut = &missionDialog->gameObject();

  // Does nothing for a missing object or one without a Button, so the four calls below need no
  // tests of their own.
  auto bind = [](GameObject* o, std::function<void()> fn) {
    if (auto* b = o ? o->GetComponent<engine::Button>() : nullptr) b->onClick.AddListener(std::move(fn));
  };
  bind(h->shopBtn, [h] { h->OpenDialogShop(); });
  bind(h->goldX2Btn, [h] { h->OpenDialogX2(); });
  bind(h->missionBtn, [h] { h->OpenDialogMission(); });
  bind(h->roomBtn, [h] { h->FinishRoomTutorial(); });
  if (auto* shop = FindAnyOfType<ShopUI>(s)) {
    // Closing the shop and completing its step both end the highlight, so FinishShopTutorial can
    // be called twice in one visit.
    shop->OnCloseShop.Add(h, [h] { h->FinishShopTutorial(); });
    shop->OnShopStepDone.Add(h, [h] { h->FinishShopTutorial(); });
  }
  // The x2 popup and the mission popup say when their feature was used.
  if (auto* x2 = FindAnyOfType<X2GoldPopup>(s)) x2->OnX2StepDone.Add(h, [h] { h->FinishX2Tutorial(); });
  if (auto* missions = FindAnyOfType<MissionPopup>(s)) missions->featureHighlight.Add(h, [h] { h->FinishMissionTutorial(); });
}

// The component was created at the start of BuildOnboarding and gets its parts here. They must be
// set before it wakes, since its Awake checks all three hands.
void BuildHints(engine::Engine& e, GameObject* canvas, HintSystem* hints) {
  auto& s = e.scene;
  GameObject* layer = Layer(s, "hintHands", canvas, kHandOrder);
  hints->parts.hintObject = Hand(s, "hintHand", layer);
  hints->parts.hintShopObject = FixedHand(s, "hintShopHand", layer, FindAny(s, "shopBtn"));
  hints->parts.hintQuickBuyObject = FixedHand(s, "hintQuickBuyHand", layer, FindAny(s, "quickBuyButton"));
  hints->shopUI = FindAnyOfType<ShopUI>(s);
}
}  // namespace

// The HintSystem and the TutorialManager are created first because the later stages store pointers
// to them. The hints' own hands can wait until BuildHints, as nothing in between uses them.
void BuildOnboarding(engine::Engine& e, GardenParts&) {
  auto& s = e.scene;
  GameObject* canvas = s.CreateObject("OnboardingCanvas");
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kOnboardingOrder;

  auto* hints = s.CreateObject("HintSystem")->AddComponent<HintSystem>();
  auto* manager = s.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
  BuildTutorials(e, canvas, manager);

  StoryLine* first = nullptr;
  // Every valid story is built, but only the one with id 1 is handed to the manager. Without it
  // the manager's storyLine stays null.
  for (const StoryPlan& plan : LoadStories(e)) {
    StoryLine* story = BuildStory(s, canvas, plan);
    if (plan.id == 1) first = story;
  }
  manager->parts.storyLine = first;
  manager->shopButton = FindAny(s, "shopBtn");
  manager->quickShop = ButtonNamed(s, "quickBuyButton");
  manager->fusionPopup = FindAnyOfType<FusionPopup>(s);
  // Needs fusionPopup from the line before, and gives the manager a close button whether the popup
  // had a face already or gets one here.
  manager->fusionCloseButton = BuildFusionPopupView(s, manager->fusionPopup);
  manager->rewardPopup = FindAny(s, "RewardPopup");
  manager->rewardCloseButton = FindAny(s, "closeRewardBtn");
  manager->topPanel = FindAny(s, "topBar");
  manager->characterMovement = FindAny(s, "Girl");
  manager->parts.hintSystem = hints;
  // A layer of its own at 103 keeps the tutorial's hand over a control lifted to 102, which would
  // cover it on the plain canvas.
  GameObject* handLayer = Layer(s, "tutorialHandLayer", canvas, kHandOrder);
  manager->parts.hand = Hand(s, "tutorialHand", handLayer);

  auto* shopTutorial = s.CreateObject("TutorialShop")->AddComponent<TutorialShop>();
  BuildTutorialShop(e, canvas, shopTutorial, hints);
  auto* highlight = s.CreateObject("FeatureHighlight")->AddComponent<FeatureHighlight>();
  BuildHighlight(e, canvas, highlight, hints);
  BuildHints(e, canvas, hints);
  s.CreateObject("Skip")->AddComponent<Skip>();

  // The level-up popup leads to the highlights of the features its level opens.
  if (auto* reward = FindAnyOfType<RewardPopup>(s)) {
    // Exact levels are compared, so closing the popup for level 4 starts nothing, and level 5
    // starts the mission highlight before it shows the offer. The room is not unlocked from here.
    reward->OnClosed.Add(highlight, [highlight, manager](int level) {
      if (level == 2) highlight->UnlockShop();
      if (level == 3) highlight->UnlockGoldX2();
      if (level == 5) {
        highlight->UnlockMission();
        manager->ShowX5Offer();
      }
    });
  }
}

}  // namespace purrlox
