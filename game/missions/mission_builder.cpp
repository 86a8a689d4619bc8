/*
 * Assembles the mission interface in code and wires its components to one another. A canvas holds
 * the reward flight's layer, the hidden mission screen and the button that opens it, while the
 * manager lives on an object of its own. The build order follows the wiring: the popup needs the
 * effect, and the manager needs the badge that sits on the button. Rows are not built here; the
 * popup receives a prefab whose builder makes one row at a time.
 */
#include "game/missions/mission_builder.h"

#include <string>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "game/missions/mission_collect_effect.h"
#include "game/missions/mission_manager.h"
#include "game/missions/mission_panel_ui.h"
#include "game/missions/mission_popup.h"
#include "game/core/garden_parts.h"
#include "game/core/ui_kit.h"
#include "game/core/language_text.h"
#include "game/core/popup_marker.h"

namespace purrlox {

namespace {
using namespace ui_kit;
using engine::GameObject;
using engine::Vec2;

// Above the economy (10), under the shop (20): the shop's window covers the mission button.
constexpr int kMissionCanvasOrder = 15;
// The screen covers the shop's window (25); the reward flight draws over the screen.
constexpr int kMissionPopupOrder = 30;
constexpr int kCollectEffectOrder = 35;
const engine::Color kWindow = engine::Color::Hex(0xFFE6B3);
const engine::Color kTrack = engine::Color::Hex(0xE8C9A0);
const engine::Color kBadge = engine::Color::Hex(0xE53935);

engine::Button* AddButton(engine::Scene& s, const std::string& name, GameObject* parent, Vec2 size, Vec2 at,
                          engine::Color color, Vec2 anchor = {0.5f, 0.5f}) {
  GameObject* o = UiObject(s, name, parent, size, at, anchor);
  AddPanel(*o, color, 24);
  return o->AddComponent<engine::Button>();
}

// The text is created empty and the words are left to the LanguageText on the same object, which
// gets only the key.
engine::Text* AddLocalText(engine::Scene& s, const std::string& name, GameObject* parent, Vec2 size, Vec2 at,
                           float fontSize, TextName key, engine::Color color = Palette::Cocoa) {
  GameObject* o = UiObject(s, name, parent, size, at);
  engine::Text* text = AddText(*o, fontSize, "", engine::TextAnchor::MiddleCenter, color);
  o->AddComponent<LanguageText>()->textName = key;
  return text;
}

// One panel: text and progress on the left, the reward above the claim button on the right.
void BuildMissionRow(GameObject& row) {
  auto& s = row.scene();
  row.AddComponent<engine::RectTransform>()->sizeDelta = {920, 200};
  // Rows take presses, so a drag that starts on one scrolls the list.
  AddPanel(row, Palette::Cream, 24);
  auto* panel = row.AddComponent<MissionPanelUI>();

  // The row is 920 wide. The left column runs from 30 to 30 + 580 = 610; the right one is centred
  // 150 from the right edge, at 770, so the 240 wide reward begins at 650. Widening either side
  // eats into the 40 units between them.
  panel->parts.description = AddText(*UiObject(s, "description", &row, {580, 70}, {30, 45}, {0, 0.5f}), 38, "",
                               engine::TextAnchor::MiddleLeft);
  // With the pivot on the left edge, x = 30 is where the text begins. A centred pivot would put
  // half of the 580 units to the left of that point. The track below needs the same.
  engine::RectTransform::Of(panel->parts.description->gameObject())->pivot = {0, 0.5f};
  GameObject* track = UiObject(s, "processBar", &row, {580, 44}, {30, -35}, {0, 0.5f});
  engine::RectTransform::Of(*track)->pivot = {0, 0.5f};
  AddPanel(*track, kTrack, 22, false);
  GameObject* fillObject = UiObject(s, "processBarCustom", track, {580, 44}, {0, 0});
  engine::RectTransform::Of(*fillObject)->Stretch();
  panel->parts.processBarCustom = AddPanel(*fillObject, Palette::Green, 22, false);
  // Progress is shown by the filled share of the picture, from 0 to 1, so the bar keeps the size
  // of its track and nothing has to be resized when a count changes.
  panel->parts.processBarCustom->type = engine::ImageType::Filled;
  panel->parts.processBarCustom->fillMethod = engine::FillMethod::Horizontal;
  panel->parts.processBarCustom->fillAmount = 0;
  // A child of the track and not of the fill, created after the fill so that the numbers are drawn
  // over the green.
  panel->parts.progressCountText = AddText(*UiObject(s, "progressCountText", track, {580, 44}, {0, 0}), 30);

  GameObject* reward = UiObject(s, "reward", &row, {240, 70}, {-150, 50}, {1, 0.5f});
  GameObject* icon = UiObject(s, "rewardIcon", reward, {60, 60}, {-80, 0});
  panel->parts.rewardIcon = AddPicture(*icon, "art/ui/coin");
  panel->parts.rewardText = AddText(*UiObject(s, "rewardText", reward, {160, 60}, {40, 0}), 38, "",
                              engine::TextAnchor::MiddleLeft);

  engine::Button* claim = AddButton(s, "claimButton", &row, {220, 84}, {-150, -40}, Palette::Green, {1, 0.5f});
  AddLocalText(s, "claimText", &claim->gameObject(), {220, 84}, {0, 0}, 36, TextName::claim, Palette::Light);
  // The claim button and the star below share the place {-150, -40}, so at most one of them should
  // be visible. Both start hidden, and a new row shows neither until its panel decides.
  claim->gameObject().SetActive(false);
  panel->parts.claimButton = claim;
  GameObject* complete = UiObject(s, "completeIcon", &row, {96, 96}, {-150, -40}, {1, 0.5f});
  AddPicture(*complete, "art/ui/star");
  complete->SetActive(false);
  panel->parts.completeIcon = complete;
}

// As wide as a mission row, 920, because titles and rows share the list's content. The label
// inside is named after the title with "Text" added.
GameObject* BuildTitle(engine::Scene& s, const std::string& name, GameObject* parent, TextName key) {
  GameObject* title = engine::CreateUiObject(s, name, parent, {920, 90});
  AddPanel(*title, Palette::Border, 24);
  AddLocalText(s, name + "Text", title, {900, 90}, {0, 0}, 44, key);
  return title;
}

MissionPopup* BuildPopup(engine::Scene& s, GameObject* canvas, MissionCollectEffect* effect) {
  GameObject* view = UiObject(s, "MissionPopup", canvas, {1000, 1560}, {0, -40});
  view->AddComponent<PopupMarker>();
  auto* layer = view->AddComponent<engine::Canvas>();
  // The popup lies inside the mission canvas, whose order is 15, so it has to override the sorting
  // for its own order of 30 to count.
  layer->overrideSorting = true;
  layer->sortingOrder = kMissionPopupOrder;
  AddPanel(*view, kWindow, 40);
  auto* popup = view->AddComponent<MissionPopup>();
  popup->parts.collectEffect = effect;

  AddLocalText(s, "missionTitle", view, {600, 80}, {0, 720}, 54, TextName::mission);
  engine::Button* daily = AddButton(s, "dailyTab", view, {440, 90}, {-230, 610}, Palette::Gold);
  AddLocalText(s, "dailyTabText", &daily->gameObject(), {420, 90}, {0, 0}, 36, TextName::dailyMissions,
               Palette::Light);
  // A plain pointer is enough here: the tabs and the close button are children of the object that
  // carries the popup, so they go away together with it.
  daily->onClick.AddListener([popup] { popup->ShowDaily(); });
  engine::Button* achievements = AddButton(s, "achievementTab", view, {440, 90}, {230, 610}, Palette::Violet);
  AddLocalText(s, "achievementTabText", &achievements->gameObject(), {420, 90}, {0, 0}, 36, TextName::achievements,
               Palette::Light);
  achievements->onClick.AddListener([popup] { popup->ShowAchievements(); });

  GameObject* viewport = UiObject(s, "missionList", view, {960, 1330}, {0, -90});
  AddPanel(*viewport, engine::Color(0, 0, 0, 0), 0);  // takes drags between the rows
  auto* list = viewport->AddComponent<engine::ScrollList>();
  list->spacing = 14;
  GameObject* content = UiObject(s, "missionContainer", viewport, {960, 0}, {0, 0});
  list->content = engine::RectTransform::Of(*content);
  popup->parts.list = list;
  popup->parts.container = content;
  popup->parts.dailyTitle = BuildTitle(s, "dailyTitle", content, TextName::dailyMissions);
  popup->parts.archievermentTitle = BuildTitle(s, "archievermentTitle", content, TextName::achievements);
  // Only the name and the build function are stored; BuildMissionRow runs for a row when the
  // prefab is instantiated.
  popup->parts.missionPanel = engine::Prefab{"missionPanel", BuildMissionRow};

  engine::Button* close = AddCloseButton(s, "closeMissionBtn", view);
  close->onClick.AddListener([popup] { popup->OnPoupClose(); });
  // Hidden once its parts are wired. The mission button's listener is what shows it.
  view->SetActive(false);
  return popup;
}
}  // namespace

void BuildMissions(engine::Engine& e, GardenParts&) {
  auto& s = e.scene;
  GameObject* canvas = s.CreateObject("MissionCanvas");
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kMissionCanvasOrder;

  // The reward flight's layer, stretched over the screen and drawn above the mission screen.
  GameObject* effectObject = UiObject(s, "missionCollectEffect", canvas, {1080, 1920}, {0, 0});
  engine::RectTransform::Of(*effectObject)->Stretch();
  auto* effectLayer = effectObject->AddComponent<engine::Canvas>();
  effectLayer->overrideSorting = true;
  effectLayer->sortingOrder = kCollectEffectOrder;
  auto* effect = effectObject->AddComponent<MissionCollectEffect>();

  MissionPopup* popup = BuildPopup(s, canvas, effect);

  // Anchored to the left edge: the centre is 100 units in and half the width is 70, which leaves a
  // margin of 30.
  engine::Button* open = AddButton(s, "missionBtn", canvas, {140, 140}, {100, -500}, Palette::Cream, {0, 1});
  AddPicture(*UiObject(s, "missionIcon", &open->gameObject(), {110, 110}, {0, 0}), "art/ui/icon_mission");
  // Centred at 55 with half its size being 24, the badge reaches 79, so it sticks out 9 units past
  // the button's corner at 70.
  GameObject* badge = UiObject(s, "notifyIcon", &open->gameObject(), {48, 48}, {55, 55});
  AddPanel(*badge, kBadge, 24, false);
  AddText(*UiObject(s, "notifyText", badge, {48, 48}, {0, 0}), 34, "!", engine::TextAnchor::MiddleCenter,
          Palette::Light);
  badge->SetActive(false);
  // The open button is not part of the popup and may outlive it, so the listener holds a weak
  // reference and a press does nothing once the popup is gone.
  std::weak_ptr<GameObject> view = popup->gameObject().Ref();
  open->onClick.AddListener([view] {
    if (auto o = view.lock()) o->SetActive(true);
  });

  // On a separate object, so that counting goes on while the mission screen is hidden. Its Awake
  // checks notifyIcon, which therefore has to be set before the manager wakes.
  auto* manager = s.CreateObject("MissionManager")->AddComponent<MissionManager>();
  manager->parts.notifyIcon = badge;
}

}  // namespace purrlox
