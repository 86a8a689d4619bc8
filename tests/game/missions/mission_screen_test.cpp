// The mission screen: panel texts and the live clock, the order of the
// achievements, and a claim through the panel's button.
#include <gtest/gtest.h>

#include "game/ui/main_game_ui.h"

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/config/tables.h"
#include "game/missions/mission_collect_effect.h"
#include "game/missions/mission_panel_ui.h"
#include "game/missions/mission_popup.h"
#include "game/persistence/mission_data.h"
#include "../garden_scene_fixture.h"

using namespace purrlox;
using testing_support::GardenScene;

namespace {
// With the defaults a row is an achievement worth one gem, so a test spells out just the fields it
// depends on.
Mission Row(const std::string& id, MissionKind kind, int target, MissionType type = MissionType::Achievement,
            int catLevel = 0, RewardType reward = RewardType::Diamonds, int value = 1) {
  Mission m;
  m.ID = id;
  m.kind = kind;
  m.target = target;
  m.missionType = type;
  m.catLevel = catLevel;
  m.rewardType = reward;
  m.rewardValue = value;
  return m;
}

// Holds a scene together with pointers to its mission table and saved progress. The lists are
// swapped before the popup is opened, so its panels are built from the test's rows.
struct Screen {
  GardenScene g{0.25f};
  MissionCollection* table = nullptr;
  MissionDataList* progress = nullptr;

  // Uses `rows`, each entry at `process[i]` (0 when not given), before the screen is first opened.
  explicit Screen(std::vector<Mission> rows, std::vector<int> process = {}) {
    // The mission button shows from player level 5.
    g.player().level = 5;
    // The level was written straight into the record, so the buttons have to be refreshed by hand
    // before missionBtn can be pressed.
    g.e().scene.FindObjectOfType<MainGameUI>()->UpdateFeatureButtons();
    table = g.store().GetSingleData<MissionCollection>(DataKey::MiSSION_COLLECTION);
    progress = g.store().GetSingleData<MissionDataList>(DataKey::MISSION_DATA);
    // The rows are moved away here, so the loop below reads them from the table.
    table->list = std::move(rows);
    progress->list.clear();
    // Entry i belongs to row i. Tests rely on this when they read progress->list[0] for their
    // first row.
    for (size_t i = 0; i < table->list.size(); ++i)
      progress->list.emplace_back(static_cast<int>(table->list[i].missionType), table->list[i].ID,
                                  i < process.size() ? process[i] : 0);
  }
  // The tests read a null result as "not shown", for example for a claim button that has been
  // hidden.
  engine::GameObject* Find(const std::string& name) { return g.e().scene.Find(name); }
  // A failed assertion leaves this helper but not the calling test. The frame after the click
  // gives the screen time to react before anything is read.
  void Press(const std::string& name) {
    engine::GameObject* o = Find(name);
    ASSERT_NE(o, nullptr) << name;
    ASSERT_TRUE(o->GetComponent<engine::Button>()->Click()) << name;
    g.Frames(1);
  }
  // The popup is found by its component. A reference cannot stand for "none", so a missing popup
  // throws and ends the test.
  MissionPopup& Popup() {
    for (auto& o : g.e().scene.Objects())
      if (auto* p = o->GetComponent<MissionPopup>()) return *p;
    throw std::runtime_error("no mission screen");
  }
  // The names of the container's children from the achievement title on.
  std::vector<std::string> AchievementOrder() {
    std::vector<std::string> names;
    bool after = false;
    // The title switches collecting on but is not collected itself. Each later child must carry
    // the panel prefix, which is cut off: missionPanel_a5 becomes a5.
    for (engine::GameObject* child : Popup().parts.container->Children()) {
      if (child == Popup().parts.archievermentTitle) after = true;
      else if (after) names.push_back(child->name.substr(std::string("missionPanel_").size()));
    }
    return names;
  }
  // A child may be given as a path such as processBar/progressCountText. A missing panel gives a
  // marker text, so the failed comparison names it.
  std::string TextOf(const std::string& panel, const std::string& child) {
    engine::GameObject* o = Find("missionPanel_" + panel);
    return o ? o->FindChild(child)->GetComponent<engine::Text>()->text : "<no panel " + panel + ">";
  }
};
}  // namespace

TEST(MissionScreen, TimeTextShowsMinutesOfTheHourAndSeconds) {
  // Hours are dropped, so 3661 s, one hour, one minute and one second, reads 01:01. A negative
  // time is shown as zero.
  const std::pair<int, const char*> cases[] = {{0, "00:00"}, {59, "00:59"}, {900, "15:00"}, {3599, "59:59"},
                                               {3661, "01:01"}, {-5, "00:00"}};
  for (auto& [seconds, text] : cases) EXPECT_EQ(MissionPanelUI::TimeText(seconds), text) << seconds;
}

TEST(MissionScreen, PanelsDescribeTheirKindAndOnlineClocksRunWhileOpen) {
  // The second list gives each row's progress in order: boost stands at 1 of 1 and is complete,
  // while merge stands at 4 of 10.
  Screen s({Row("daily_online_900", MissionKind::Online, 900, MissionType::Daily),
            Row("cats", MissionKind::CreatedCat, 3, MissionType::Daily, 7),
            Row("fish", MissionKind::CollectFish, 20), Row("boost", MissionKind::BoostSpeed, 1),
            Row("merge", MissionKind::Merge, 10)},
           {0, 1, 0, 1, 4});
  s.Press("missionBtn");
  // The target is stored in seconds and described in minutes: 900 / 60 = 15.
  EXPECT_EQ(s.TextOf("daily_online_900", "description"), "Online 15 mins");
  EXPECT_EQ(s.TextOf("cats", "description"), "Get 3 Lv.7 cats");
  EXPECT_EQ(s.TextOf("fish", "description"), "Collect fishes 20 times");
  EXPECT_EQ(s.TextOf("boost", "description"), "Speed X2 once");
  EXPECT_EQ(s.TextOf("merge", "processBar/progressCountText"), "4/10");
  // A complete row shows a word in place of 1/1.
  EXPECT_EQ(s.TextOf("boost", "processBar/progressCountText"), "Done");
  EXPECT_NE(s.Find("claimButton_boost"), nullptr) << "complete and unclaimed: the claim shows";
  EXPECT_EQ(s.Find("claimButton_merge"), nullptr);

  const std::string before = s.TextOf("daily_online_900", "processBar/progressCountText");
  s.g.Run(3);
  const std::string after = s.TextOf("daily_online_900", "processBar/progressCountText");
  EXPECT_NE(before, after) << "the clock counts while the screen is open";
  // The panel's text must agree with the saved progress, so the clock on screen cannot drift from
  // what is recorded.
  EXPECT_EQ(after, MissionPanelUI::TimeText(s.progress->list[0].process));
}

TEST(MissionScreen, CompleteAchievementsComeFirstLaterRowsHigherAndClaimedOnesSinkOnReopen) {
  // The daily row takes position 0, so a1 to a6 sit at positions 1 to 6 and the progress values of
  // 3 belong to a2 and a5.
  std::vector<Mission> rows = {Row("daily", MissionKind::Merge, 5, MissionType::Daily)};
  for (int i = 1; i <= 6; ++i) rows.push_back(Row("a" + std::to_string(i), MissionKind::Merge, 3));
  // Achievements at table positions 2 and 5 are complete.
  Screen s(rows, {0, 0, 3, 0, 0, 3, 0});
  s.Press("missionBtn");
  // The complete rows come first in reverse table order, a5 before a2. The unfinished ones follow
  // in table order.
  EXPECT_EQ(s.AchievementOrder(), (std::vector<std::string>{"a5", "a2", "a1", "a3", "a4", "a6"}));
  // Sorting the achievements must leave the daily section at the top of the container.
  EXPECT_EQ(s.Popup().parts.container->Children().front(), s.Popup().parts.dailyTitle);

  // The claimed panel keeps its place, so the list does not jump under the player's finger.
  s.Press("claimButton_a5");
  EXPECT_EQ(s.AchievementOrder(), (std::vector<std::string>{"a5", "a2", "a1", "a3", "a4", "a6"}))
      << "no re-sort while open";
  s.Press("closeMissionBtn");
  EXPECT_EQ(s.Find("MissionPopup"), nullptr);
  s.Press("missionBtn");
  // After reopening, the claimed a5 sinks below even the unfinished a6, while a2, complete and
  // unclaimed, now leads.
  EXPECT_EQ(s.AchievementOrder(), (std::vector<std::string>{"a2", "a1", "a3", "a4", "a6", "a5"}));
}

TEST(MissionScreen, AnAchievementPaysOneUnitWhateverItsRowSays) {
  // The achievement's row says 50 but one gem is paid, and the daily row pays its 4. From 10 gems
  // the balance goes to 11 and then 15.
  Screen s({Row("gems50", MissionKind::Merge, 1, MissionType::Achievement, 0, RewardType::Diamonds, 50),
            Row("daily_gems", MissionKind::Merge, 1, MissionType::Daily, 0, RewardType::Diamonds, 4)},
           {1, 1});
  s.g.player().Gem = 10;
  s.Press("missionBtn");
  // The panel has to show the amount that is really paid, not the row's value.
  EXPECT_EQ(s.TextOf("gems50", "reward/rewardText"), "1");
  s.Press("claimButton_gems50");
  EXPECT_EQ(s.g.player().Gem, 11);
  EXPECT_TRUE(s.progress->list[0].isClaimed);
  EXPECT_EQ(s.Find("claimButton_gems50"), nullptr) << "the claim button hides";
  EXPECT_NE(s.Find("missionPanel_gems50")->FindChild("completeIcon"), nullptr);
  EXPECT_TRUE(s.Find("missionPanel_gems50")->FindChild("completeIcon")->activeSelf());
  // The balance was already 11 above while these gems are still in flight, so the payment does not
  // wait for the animation.
  EXPECT_GT(s.Popup().parts.collectEffect->ActiveCount(), 0) << "gems fly to the counter";
  s.Press("claimButton_daily_gems");
  EXPECT_EQ(s.g.player().Gem, 15) << "daily rows pay their own value";
  s.g.Run(2);
  EXPECT_EQ(s.Popup().parts.collectEffect->ActiveCount(), 0) << "the flight ends";
}
