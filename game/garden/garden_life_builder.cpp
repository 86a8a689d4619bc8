/*
 * Creates the garden's figures and their windows in code and wires each component's parts by hand.
 * BuildGardenLife sets the order: the room and one shared canvas, then the girl, her mother, the
 * catch popup, and last the mouse and the bag, whose wiring needs that popup. Small helpers make
 * the captioned buttons, modal windows and animator controllers. The windows and the bag are
 * switched off once built, while the mouse object stays active but unseen.
 */
#include "game/garden/garden_life_builder.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/component_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/x5_gold_popup.h"
#include "game/garden/girl.h"
#include "game/garden/girl_2d.h"
#include "game/garden/gold_bag.h"
#include "game/garden/mom.h"
#include "game/garden/mouse.h"
#include "game/garden/mouse_catch_popup.h"
#include "game/garden/mouse_controller.h"
#include "game/garden/random_spawn_system.h"
#include "game/core/garden_parts.h"
#include "game/core/ui_kit.h"
#include "game/core/language_text.h"
#include "game/core/popup_marker.h"

namespace purrlox {

namespace {
using namespace ui_kit;
using engine::GameObject;
using engine::Vec2;
namespace Layer = engine::SortingLayer;

// Where everything stands. Yard positions are world units; room positions are
// relative to the room area.
namespace Place {
// In front of the house door, above the top row of spots.
constexpr Vec2 kGirl{0.5f, 6.0f};
constexpr Vec2 kGirlCollider{1.1f, 1.85f};
// Beside her mother's bed.
constexpr Vec2 kGirlInRoom{-2.7f, -4.3f};
constexpr Vec2 kGirlInRoomSize{1.15f, 1.92f};
constexpr float kGirlInRoomSway = 0.35f;
constexpr Vec2 kMom{2.3f, -4.9f};
constexpr Vec2 kBedSize{4.6f, 2.83f};
// Centred on the bed and a little smaller than its 4.6 x 2.83: 0.3 is left free at each side and
// about 0.4 above and below.
constexpr Vec2 kMomCollider{4.0f, 2.0f};
// The lawn between the spots, clear of the path's cats.
const std::vector<Vec2> kMousePlaces{{-1.6f, 1.0f}, {1.6f, 1.0f}, {-1.6f, -1.6f},
                                     {1.6f, -1.6f}, {-4.5f, 3.6f}, {4.5f, -1.6f}};
constexpr Vec2 kMouseCollider{1.5f, 1.4f};  // at the mouse's own scale (0.7 when shown)
constexpr Vec2 kBagSize{1.15f, 1.3f};
constexpr float kBagShine = 2.4f;
}  // namespace Place

// Layout of the interface windows, in reference units (1080 x 1920).
namespace Window {
constexpr int kCanvasOrder = 30;  // above the shop and the heads-up display
const engine::Color kDim(0, 0, 0, 0.45f);
const engine::Color kPanel = Palette::Cream;
constexpr Vec2 kCatchSize{840, 900};
constexpr Vec2 kCatchPicture{320, 280};
constexpr float kCatchPictureY = 230;
constexpr Vec2 kCatchText{740, 200};
constexpr float kCatchTextY = -20;
constexpr Vec2 kButton{330, 130};
constexpr float kButtonY = -300;
constexpr float kButtonX = 185;
constexpr Vec2 kDialogSize{900, 520};
constexpr Vec2 kDialogPortrait{220, 330};
constexpr Vec2 kDialogText{560, 300};
}  // namespace Window

// Builds a coloured panel with a centred caption over its full size, and returns the button so
// that the caller can add the listener. The caption's object is made even when the caption is
// blank.
engine::Button* CaptionButton(engine::Scene& s, const std::string& name, GameObject* parent, Vec2 at,
                              engine::Color color, const std::string& caption) {
  GameObject* o = UiObject(s, name, parent, Window::kButton, at);
  AddPanel(*o, color, 24);
  AddText(*UiObject(s, name + "Text", o, Window::kButton, {0, 0}), 42, caption, engine::TextAnchor::MiddleCenter,
          Palette::Light);
  return o->AddComponent<engine::Button>();
}

// A full-screen dimmed layer that takes every touch, with the window on it.
GameObject* ModalWindow(engine::Scene& s, const std::string& name, GameObject* canvas, Vec2 size) {
  GameObject* root = UiObject(s, name, canvas, {1080, 1920}, {0, 0});
  engine::RectTransform::Of(*root)->Stretch();
  root->AddComponent<PopupMarker>();
  AddPanel(*root, Window::kDim, 0);
  GameObject* window = UiObject(s, name + "Window", root, size, {0, 0});
  AddPanel(*window, Palette::Border, 40);
  // The inner panel is 16 units smaller each way, which leaves an 8-unit rim in the border colour:
  // a 900 x 520 window gets an 884 x 504 panel.
  AddPanel(*UiObject(s, name + "Panel", window, size - Vec2(16, 16), {0, 0}), Window::kPanel, 34);
  // Callers put their content on this inner window, but must show or hide its Parent(): switching
  // off the window alone would leave the dimmed layer on screen.
  return window;
}

// Holds one still pose for each direction, mirrored by the sign of the X scale. From either state,
// Dir 2 leads to Right and Dir 1 to Left, so whatever sets Dir must use these numbers.
std::shared_ptr<engine::AnimatorController> FacingController() {
  // The room picture faces the way it sways.
  auto c = std::make_shared<engine::AnimatorController>();
  for (const char* name : {"Right", "Left"}) {
    engine::AnimState state;
    state.name = name;
    state.duration = 0.01f;
    state.tracks.push_back({"", engine::AnimProperty::ScaleX, {{0, name[0] == 'R' ? 1.0f : -1.0f}}});
    c->states.push_back(std::move(state));
  }
  c->transitions.push_back({"*", "Right", "", "Dir", 2});
  c->transitions.push_back({"*", "Left", "", "Dir", 1});
  c->defaultState = "Right";
  return c;
}

std::shared_ptr<engine::AnimatorController> ShineController() {
  // The bag's glow turns slowly and breathes.
  auto c = std::make_shared<engine::AnimatorController>();
  engine::AnimState shine;
  shine.name = "Shine";
  shine.duration = 6;
  shine.loop = true;
  // One full turn in 6 seconds, 60 degrees a second; 0 and -360 look alike, so the loop joins
  // without a jump.
  shine.tracks.push_back({"", engine::AnimProperty::Rotation, {{0, 0}, {6, -360}}});
  // Two breaths of 3 seconds to each turn, starting and ending at 0.9 so that the loop joins here
  // too.
  shine.tracks.push_back({"", engine::AnimProperty::Scale, {{0, 0.9f}, {1.5f, 1.05f}, {3, 0.9f}, {4.5f, 1.05f}, {6, 0.9f}}});
  c->states.push_back(std::move(shine));
  c->defaultState = "Shine";
  return c;
}

// Her walking figure is a parentless object at a world position; her room picture is a second
// object under the room, placed relative to it. The walking object is its own characterTranform,
// so moving the figure moves the collider with it.
Girl* BuildGirl(engine::Scene& s, GameObject* room) {
  GameObject* o = s.CreateObject("Girl");
  o->transform.SetPosition(Place::kGirl);
  auto* skeleton = o->AddComponent<engine::SkeletonAnimation>();
  skeleton->skeletonName = "anim/girl";
  // Above the spots' cushions, under the cats.
  skeleton->sortingLayer = Layer::Board;
  skeleton->sortingOrder = 50;
  auto* collider = o->AddComponent<engine::BoxCollider2D>();
  collider->size = Place::kGirlCollider;
  auto* girl = o->AddComponent<Girl>();
  girl->parts.characterTranform = o;
  girl->parts.skeletonAnimation = skeleton;
  girl->parts.boxCollider = collider;

  GameObject* inRoom = s.CreateObject("girlInRoom", room);
  inRoom->transform.localPosition = Place::kGirlInRoom;
  AddSprite(*inRoom, "art/figures/girl", Place::kGirlInRoomSize, Layer::Cats, 2);
  auto* facing = inRoom->AddComponent<engine::Animator>();
  facing->SetController(FacingController());
  auto* sway = inRoom->AddComponent<Girl2D>();
  sway->m_MoveDistance = Place::kGirlInRoomSway;
  sway->parts.animator = facing;
  girl->parts.girlInRoom = inRoom;
  return girl;
}

// The bed is a child drawn at order 10 and her skeleton at 11 on the same layer, so she appears
// over the bed, and both move with the room. Her dialog belongs to the canvas instead and starts
// hidden.
void BuildMom(engine::Scene& s, GameObject* room, GameObject* canvas) {
  GameObject* o = s.CreateObject("Mom", room);
  o->transform.localPosition = Place::kMom;
  AddSprite(*s.CreateObject("bed", o), "art/room/bed", Place::kBedSize, Layer::Default, 10);
  auto* skeleton = o->AddComponent<engine::SkeletonAnimation>();
  skeleton->skeletonName = "anim/mom";
  skeleton->sortingLayer = Layer::Default;
  skeleton->sortingOrder = 11;
  o->AddComponent<engine::BoxCollider2D>()->size = Place::kMomCollider;
  auto* mom = o->AddComponent<Mom>();

  GameObject* window = ModalWindow(s, "momDialog", canvas, Window::kDialogSize);
  // The whole modal layer, so that closing the dialog takes the dimming away as well.
  GameObject* dialog = window->Parent();
  // This is 450, so the portrait is centred at -300 and ends at -190; the text, 560 wide around
  // 110, begins at -170, 20 units clear of it.
  const float half = Window::kDialogSize.x / 2;
  AddPicture(*UiObject(s, "momDialogPortrait", window, Window::kDialogPortrait, {-half + 150, 30}),
             "art/figures/girl");
  GameObject* text = UiObject(s, "momDialogText", window, Window::kDialogText, {110, 50});
  AddText(*text, 40, "", engine::TextAnchor::MiddleLeft);
  text->AddComponent<LanguageText>()->textName = TextName::myMomkeepsSleeping;
  CaptionButton(s, "closeMomDialogBtn", window, {110, -170}, Palette::Green, "OK")->onClick.AddListener([dialog] {
    dialog->SetActive(false);
  });
  dialog->SetActive(false);
  mom->parts.momDialog = dialog;
}

// The component sits on the outer layer, so switching its object off hides the dimming along with
// the window. Both buttons only forward to the popup's own methods.
MouseCatchPopup* BuildCatchPopup(engine::Scene& s, GameObject* canvas) {
  GameObject* window = ModalWindow(s, "MouseCatchPopup", canvas, Window::kCatchSize);
  GameObject* root = window->Parent();
  auto* popup = root->AddComponent<MouseCatchPopup>();
  AddPicture(*UiObject(s, "mousePicture", window, Window::kCatchPicture, {0, Window::kCatchPictureY}),
             "art/figures/mouse");
  popup->parts.contentText = AddText(*UiObject(s, "contentText", window, Window::kCatchText, {0, Window::kCatchTextY}), 48);

  // Two buttons 330 wide, centred at 185 and -185, leave 40 units between them. The caption is
  // blank because an icon and x2ValueText fill this one: the icon ends at -65 and the text box
  // starts at -60.
  engine::Button* yes = CaptionButton(s, "buttonYes", window, {Window::kButtonX, Window::kButtonY}, Palette::Gold, "");
  GameObject& yesObject = yes->gameObject();
  AddPicture(*UiObject(s, "videoIcon", &yesObject, {80, 80}, {-105, 0}), "art/ui/icon_video");
  popup->parts.x2ValueText = AddText(*UiObject(s, "x2ValueText", &yesObject, {200, 100}, {40, 0}), 44, "",
                               engine::TextAnchor::MiddleCenter, Palette::Light);
  yes->onClick.AddListener([popup] { popup->OnButtonYes(); });
  CaptionButton(s, "buttonNo", window, {-Window::kButtonX, Window::kButtonY}, Palette::Green, "Take it")
      ->onClick.AddListener([popup] { popup->OnButtonNo(); });
  root->SetActive(false);
  return popup;
}

// The references run both ways: the controller gets the mouse, the bag and its glow, and the bag
// gets the controller. The controller is therefore created first and its parts are filled in as
// the others are made.
void BuildVisitors(engine::Scene& s, GameObject* catchPopup) {
  auto* controller = s.CreateObject("MouseController")->AddComponent<MouseController>();
  controller->listPos = Place::kMousePlaces;
  controller->parts.catchPopup = catchPopup;

  GameObject* m = s.CreateObject("Mouse");
  m->transform.SetPosition(Place::kMousePlaces.front());
  // No size to begin with, and the skeleton is made invisible below. The sparkles are children of
  // the mouse, so they share its scale.
  m->transform.localScale = {0, 0};
  auto* skeleton = m->AddComponent<engine::SkeletonAnimation>();
  skeleton->skeletonName = "anim/mouse";
  skeleton->sortingLayer = Layer::Cats;
  skeleton->sortingOrder = 100;
  auto* mouseCollider = m->AddComponent<engine::BoxCollider2D>();
  mouseCollider->size = Place::kMouseCollider;
  auto* mouse = m->AddComponent<Mouse>();
  mouse->parts.skeletonAnimation = skeleton;
  mouse->parts.boxCollider = mouseCollider;
  mouse->parts.catchPopup = catchPopup;
  skeleton->SetVisible(false);

  // A puff of sparkles as it pops out.
  GameObject* sparkle = s.CreateObject("mouseSparkle", m);
  auto particle = [&](const std::string& name, const std::string& sprite, float size) {
    auto* r = AddSprite(*s.CreateObject(name, sparkle), sprite, {size, size}, Layer::Effects);
    r->color.a = 0;
  };
  particle("c", "art/ui/star", 0.9f);
  for (int i = 0; i < 5; ++i) particle("p" + std::to_string(i), "art/ui/sparkle", 0.6f);
  sparkle->AddComponent<engine::Animator>()->controllerName = "anim/effect_unlock";
  sparkle->SetActive(false);
  mouse->parts.particle = sparkle;
  controller->parts.mouse = mouse;

  GameObject* bag = s.CreateObject("GoldBag");
  GameObject* shine = s.CreateObject("goldBagEffect", bag);
  // Drawn at 98, just behind the bag at 99, and wide enough (2.4 against 1.15 x 1.3) to show all
  // round it. As a child it disappears with the bag.
  AddSprite(*shine, "art/figures/gold_bag_shine", {Place::kBagShine, Place::kBagShine}, Layer::Cats, 98);
  shine->AddComponent<engine::Animator>()->SetController(ShineController());
  AddSprite(*bag, "art/figures/gold_bag", Place::kBagSize, Layer::Cats, 99);
  bag->AddComponent<engine::BoxCollider2D>()->size = Place::kBagSize;
  bag->AddComponent<GoldBag>()->parts.controller = controller;
  bag->SetActive(false);
  controller->parts.goldBag = bag;
  controller->parts.goldBagEffect = shine;
}
}  // namespace

void BuildGardenLife(engine::Engine& e, GardenParts&) {
  auto& s = e.scene;
  // Uses the room already in the scene or makes one, so the girl's picture and her mother have a
  // parent to be placed against.
  GameObject* room = s.Find("Room");
  if (!room) room = s.CreateObject("Room");

  GameObject* canvas = s.CreateObject("GardenLifeCanvas");
  canvas->AddComponent<engine::Canvas>()->sortingOrder = Window::kCanvasOrder;

  // She must exist before the loop below, which links only the x5 popups already in the scene; one
  // built later would not send her back.
  Girl* girl = BuildGirl(s, room);
  // A granted x5 boost sends her back in, whoever opened the offer.
  for (auto& o : s.Objects())
    if (auto* x5 = o->GetComponent<X5GoldPopup>())
      x5->OnX5Taken.Add(girl, [ref = engine::ComponentRef<Girl>(girl)] {
        // A girl kept disabled (a part missing) takes no part in the garden.
        if (Girl* g = ref.get(); g && g->enabled()) g->Reset();
      });
  BuildMom(s, room, canvas);
  // Comes before the visitors, since the mouse and its controller both store the popup's object.
  MouseCatchPopup* popup = BuildCatchPopup(s, canvas);
  BuildVisitors(s, &popup->gameObject());
  s.CreateObject("RandomSpawnSystem")->AddComponent<RandomSpawnSystem>();
}

}  // namespace purrlox
