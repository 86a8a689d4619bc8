/*
 * Builds the mission list once and keeps it ordered. Start calls BuildList, which resolves the
 * table and the progress record, places the titles and has AddPanel create a panel for each row
 * that has a progress entry. Achievement panels are also remembered in missionPanelList, which
 * Sort uses to move them below their title; daily panels keep table order. The tabs go through
 * ScrollTo, and closing hides the screen before it runs the featureHighlight callbacks.
 */
#include "game/missions/mission_popup.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "game/config/tables.h"
#include "game/core/service_center.h"
#include "game/missions/mission_panel_ui.h"
#include "game/persistence/data_key.h"
#include "game/persistence/data_service.h"
#include "game/persistence/mission_data.h"
#include "game/social/facebook_tracking.h"

namespace purrlox {

void MissionPopup::Awake() {
  engine::CheckParts(*this, "MissionPopup",
                     {{"missionPanel", parts.missionPanel.build ? &parts.missionPanel : nullptr},
                      {"dailyTitle", parts.dailyTitle},
                      {"archievermentTitle", parts.archievermentTitle},
                      {"container", parts.container},
                      {"list", parts.list},
                      {"collectEffect", parts.collectEffect}});
}

void MissionPopup::OnEnable() {
  // The first showing comes before Start has built anything, and AddPanel sorts then. Later
  // showings sort here, since progress and claims may have changed meanwhile.
  if (!missionPanelList.empty()) Sort();
  FacebookTracking::SendEvent(engine(), FacebookTracking::MISSION_BTN_TAP);
}

void MissionPopup::Start() { BuildList(); }

void MissionPopup::BuildList() {
  if (built) return;
  built = true;
  auto* store = GetService<DataService>(*this);
  if (store) {
    if (!missionCollection) missionCollection = store->GetSingleData<MissionCollection>(DataKey::MiSSION_COLLECTION);
    if (!missionDataList) missionDataList = store->GetSingleData<MissionDataList>(DataKey::MISSION_DATA);
  }
  if (!missionCollection || !missionDataList) {
    engine::Debug::LogWarning("mission screen: no mission table or progress record");
    return;
  }
  // These point into the table's own list, so it must not grow or shrink while panels hold them.
  std::vector<Mission*> daily, achievements;
  for (Mission& row : missionCollection->list)
    (row.missionType == MissionType::Daily ? daily : achievements).push_back(&row);
  parts.dailyTitle->SetParent(parts.container, false);
  parts.dailyTitle->SetSiblingIndex(0);
  for (Mission* row : daily) AddPanel(*row);
  parts.archievermentTitle->SetParent(parts.container, false);
  // New panels are appended to the container, so the title has to go last at this moment: after
  // the daily panels and before the first achievement.
  parts.archievermentTitle->SetAsLastSibling();
  for (Mission* row : achievements) {
    // Every achievement pays one unit: one gem, or the gold of factor 1.
    row->rewardValue = 1;
    AddPanel(*row);
  }
}

void MissionPopup::AddPanel(Mission& row) {
  MissionData* entry = nullptr;
  for (MissionData& d : missionDataList->list)
    if (d.missionID == row.ID) {
      entry = &d;
      break;
    }
  if (!entry) return;
  // The panel wakes when the batch ends, after the screen gave it the reward flight.
  engine::Scene& scene = gameObject().scene();
  scene.BeginBatch();
  engine::GameObject* o = scene.Instantiate(parts.missionPanel, parts.container, {0, 0});
  o->name = "missionPanel_" + row.ID;
  o->transform.localScale = {1, 1};
  auto* panel = o->GetComponent<MissionPanelUI>();
  if (panel) panel->parts.collectEffect = parts.collectEffect;
  scene.EndBatch();
  o->SetActive(true);
  // A half-wired template was reported when the panel woke; it stays an empty row.
  if (!panel || !panel->enabled()) return;
  if (row.missionType == MissionType::Achievement) missionPanelList.push_back(panel);
  panel->Setup(row, *missionDataList, *entry);
  panel->parts.claimButton->gameObject().name = "claimButton_" + row.ID;
  // A new panel is appended below the claimed ones; sorting after each addition lifts it above
  // them again.
  Sort();
}

void MissionPopup::Sort() {
  // Only panels below the title are moved, so its index holds through both passes. With the title
  // at 4, claimable A goes to 5, then claimable B goes to 5 and pushes A to 6.
  const int titleIndex = parts.archievermentTitle->GetSiblingIndex();
  for (MissionPanelUI* panel : missionPanelList)
    if (panel->isFinished() && panel->isClaimed()) panel->gameObject().SetAsLastSibling();
  for (MissionPanelUI* panel : missionPanelList)
    if (panel->isFinished() && !panel->isClaimed()) panel->gameObject().SetSiblingIndex(titleIndex + 1);
}

void MissionPopup::OnPoupClose() {
  gameObject().SetActive(false);
  featureHighlight();
}

std::vector<MissionPanelUI*> MissionPopup::Panels() const {
  std::vector<MissionPanelUI*> panels;
  for (engine::GameObject* child : parts.container->Children())
    if (auto* panel = child->GetComponent<MissionPanelUI>()) panels.push_back(panel);
  return panels;
}

void MissionPopup::ShowDaily() { ScrollTo(*parts.dailyTitle); }
void MissionPopup::ShowAchievements() { ScrollTo(*parts.archievermentTitle); }

void MissionPopup::ScrollTo(const engine::GameObject& title) {
  engine::ScrollList* list = parts.list;
  list->Rebuild();
  // The list lays its entries out from the top: the title's offset is the height above it.
  float offset = list->paddingTop;
  for (engine::GameObject* child : parts.container->Children()) {
    if (child == &title) break;
    if (!child->activeSelf()) continue;
    if (auto* rt = engine::RectTransform::Of(*child)) offset += rt->Size().y + list->spacing;
  }
  // With padding 10, spacing 5 and entries of 40 and 100 before the title, offset is 10 + 45 + 105
  // = 160 and the list scrolls to 150. The cap matters for a title near the end, which cannot
  // reach the top.
  list->SetScrollOffset(std::min(offset - list->paddingTop, list->MaxOffset()));
}

}  // namespace purrlox
