// The missions' parts are checked once when a component wakes: a missing one is an
// error naming the object, the component and the part, and the component stays
// disabled; a fully wired one runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "game/config/tables.h"
#include "game/missions/mission_manager.h"
#include "game/missions/mission_panel_ui.h"
#include "game/missions/mission_popup.h"
#include "game/persistence/mission_data.h"
#include "../garden_scene_fixture.h"

using namespace purrlox;

namespace {
MissionPopup& PopupOf(engine::Engine& e) {
  for (auto& o : e.scene.Objects())
    if (auto* p = o->GetComponent<MissionPopup>()) return *p;
  throw std::runtime_error("no mission screen");
}

// The screen's row template with one of the row's parts left out.
void LeaveOutOfRows(MissionPopup& popup, std::function<void(MissionPanelUI::Parts&)> unwire) {
  auto real = popup.parts.missionPanel.build;
  popup.parts.missionPanel.build = [real, unwire](engine::GameObject& row) {
    real(row);
    unwire(row.GetComponent<MissionPanelUI>()->parts);
  };
}
}  // namespace

// The screen and its rows, in the real garden: a part left out of the screen or of
// the row template is reported when the screen is first opened, and nothing breaks.
TEST(MissionParts, AMissingPartOfTheScreenOrOfARowIsReportedByNameWhenItWakes) {
  struct Case {
    const char* line;  // empty: every part is wired
    std::function<void(MissionPopup&)> unwire;
  };
  const Case cases[] = {
      {"", [](MissionPopup&) {}},
      {"MissionPopup: MissionPopup is missing its part collectEffect",
       [](MissionPopup& p) { p.parts.collectEffect = nullptr; }},
      {"MissionPopup: MissionPopup is missing its part archievermentTitle",
       [](MissionPopup& p) { p.parts.archievermentTitle = nullptr; }},
      {"missionPanel_a1: MissionPanelUI is missing its part rewardText",
       [](MissionPopup& p) { LeaveOutOfRows(p, [](MissionPanelUI::Parts& r) { r.rewardText = nullptr; }); }},
      {"missionPanel_a1: MissionPanelUI is missing its part claimButton",
       [](MissionPopup& p) { LeaveOutOfRows(p, [](MissionPanelUI::Parts& r) { r.claimButton = nullptr; }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.line ? c.line : "fully wired");
    engine::LogCapture log;
    testing_support::GardenScene g(0.25f);
    auto* table = g.store().GetSingleData<MissionCollection>(DataKey::MiSSION_COLLECTION);
    auto* progress = g.store().GetSingleData<MissionDataList>(DataKey::MISSION_DATA);
    Mission row;
    row.ID = "a1";
    row.kind = MissionKind::Merge;
    row.target = 1;
    row.missionType = MissionType::Achievement;
    row.rewardType = RewardType::Diamonds;
    table->list = {row};
    progress->list.clear();
    progress->list.emplace_back(static_cast<int>(row.missionType), row.ID, 1);
    MissionPopup& popup = PopupOf(g.e());
    c.unwire(popup);
    popup.gameObject().SetActive(true);  // as the mission button opens it
    g.Frames(2);
    const std::string line = c.line;
    if (line.empty()) {
      EXPECT_FALSE(log.Contains("is missing its part"));
      EXPECT_TRUE(popup.isActiveAndEnabled());
      ASSERT_EQ(popup.Panels().size(), 1u);
      EXPECT_NE(g.e().scene.Find("claimButton_a1"), nullptr) << "the complete row shows its claim";
      continue;
    }
    EXPECT_TRUE(log.Contains(line));
    EXPECT_EQ(g.e().scene.Find("claimButton_a1"), nullptr) << "no half-wired row is set up";
    if (line.rfind("MissionPopup", 0) == 0) {
      EXPECT_FALSE(popup.enabled()) << "a half-wired screen builds nothing";
      EXPECT_EQ(g.e().scene.Find("missionPanel_a1"), nullptr);
    } else {
      EXPECT_TRUE(popup.isActiveAndEnabled()) << "the screen itself is whole";
      ASSERT_EQ(popup.Panels().size(), 1u);
      EXPECT_FALSE(popup.Panels().front()->enabled());
      EXPECT_TRUE(popup.missionPanelList.empty());
    }
  }
}

TEST(MissionParts, TheTrackerWithoutItsBadgeIsReportedAndStaysOff) {
  for (bool wired : {true, false}) {
    SCOPED_TRACE(wired ? "wired" : "without its badge");
    testing_support::TestEngine t;
    auto& s = t->scene;
    engine::LogCapture log;
    s.BeginBatch();
    auto* manager = s.CreateObject("MissionManager")->AddComponent<MissionManager>();
    if (wired) manager->parts.notifyIcon = s.CreateObject("notifyIcon");
    s.EndBatch();
    t->Frame(1.0f / 60);
    EXPECT_EQ(log.Contains("MissionManager: MissionManager is missing its part notifyIcon"), !wired);
    EXPECT_EQ(manager->isActiveAndEnabled(), wired);
    EXPECT_EQ(manager->IsStarted(), wired);
  }
}
