// Mission tracking in the garden scene: what each kind counts, the badge, the
// online clock, the daily reset across calendar days, and what a claim pays.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ui/main_game_ui.h"

#include <climits>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/wall_clock.h"
#include "engine/io/settings_store.h"
#include "game/config/cat_data_collection.h"
#include "game/config/tables.h"
#include "game/economy/gold_controller.h"
#include "game/missions/mission_kinds.h"
#include "game/missions/mission_manager.h"
#include "game/missions/mission_reward.h"
#include "game/persistence/mission_data.h"
#include "game/persistence/save_data.h"
#include "../garden_scene_fixture.h"

using namespace purrlox;
using testing_support::GardenScene;

namespace {
// Here catLevel comes before the type, so a row for a cat level can leave the type and the reward
// at their defaults.
Mission Row(const std::string& id, MissionKind kind, int target, int catLevel = 0,
            MissionType type = MissionType::Achievement, RewardType reward = RewardType::Diamonds, int value = 1) {
  Mission m;
  m.ID = id;
  m.kind = kind;
  m.target = target;
  m.catLevel = catLevel;
  m.missionType = type;
  m.rewardType = reward;
  m.rewardValue = value;
  return m;
}

// One row of every kind, two cat levels, and an entry whose row is gone.
std::vector<Mission> AllKinds() {
  // Targets of 10 lie well above the number of events the test raises, so no count is cut off at
  // its target.
  return {Row("merge", MissionKind::Merge, 10),          Row("collect", MissionKind::CollectFish, 10),
          Row("boost", MissionKind::BoostSpeed, 10),     Row("video", MissionKind::WatchAd, 10),
          Row("cat5", MissionKind::CreatedCat, 10, 5),   Row("cat1", MissionKind::CreatedCat, 10, 1),
          Row("online", MissionKind::Online, 10000)};
}

// Bundles references into the scene's own records and its manager, so a Missions must not outlive
// the GardenScene it was made from.
struct Missions {
  MissionCollection& table;
  MissionDataList& progress;
  MissionManager& manager;
  int Progress(const std::string& id) const {
    for (auto& d : progress.list)
      if (d.missionID == id) return d.process;
    // -1 tells a missing entry from one that has counted nothing yet.
    return -1;
  }
  // Returns the stored entry itself, so a claim made through it changes the saved progress. Adding
  // entries to the list may invalidate the reference.
  MissionData& Entry(const std::string& id) {
    for (auto& d : progress.list)
      if (d.missionID == id) return d;
    throw std::runtime_error("no entry " + id);
  }
};

// Swaps in a fixture table with one fresh entry per row (plus `extra` entries).
Missions UseTable(GardenScene& g, std::vector<Mission> rows, std::vector<MissionData> extra = {}) {
  auto& table = *g.store().GetSingleData<MissionCollection>(DataKey::MiSSION_COLLECTION);
  auto& progress = *g.store().GetSingleData<MissionDataList>(DataKey::MISSION_DATA);
  // The stored lists are changed in place, so the references returned below refer to the same
  // records the data service hands out.
  table.list = std::move(rows);
  progress.list.clear();
  // Entries follow the order of the rows, so table.list[i] is the row of progress.list[i]. Extra
  // entries come after them and need not have a row.
  for (auto& m : table.list) progress.list.emplace_back(static_cast<int>(m.missionType), m.ID, 0);
  for (auto& d : extra) progress.list.push_back(d);
  return {table, progress, *g.e().scene.FindObjectOfType<MissionManager>()};
}

// The badge on the mission button; the button itself shows from player level 5.
bool BadgeShown(GardenScene& g) {
  // The level is raised to 5 if it is lower and otherwise left alone. The buttons are then
  // refreshed, since a hidden button would hide its badge as well.
  g.player().level = std::max(g.player().level, 5);
  g.e().scene.FindObjectOfType<MainGameUI>()->UpdateFeatureButtons();
  return g.e().scene.Find("notifyIcon") != nullptr;
}
}  // namespace

TEST(MissionTracking, EachKindCountsExactlyItsEvent) {
  GardenScene g(0.25f);
  Missions m = UseTable(g, AllKinds(), {MissionData(1, "no_such_row", 3)});
  // Two cats of different levels show that a created-cat row counts its own level and not the
  // other.
  Cat& five = g.SeatOn(*g.spots().spots[0], 5);
  Cat& one = g.SeatOn(*g.spots().spots[1], 1);
  auto& bus = g.e().events;
  // One event and the IDs that must go up by exactly one. The IDs not listed must stay where they
  // are.
  struct Case {
    const char* event;
    std::function<void()> raise;
    std::vector<std::string> counted;
  };
  // A finished merge counts twice over, for the merge row and for the row of the resulting cat's
  // level. An opened egg counts just for the level.
  const std::vector<Case> cases = {
      {"merge into a level-5 cat", [&] { bus.Raise(MMFinishMergeCatEvent(&five)); }, {"merge", "cat5"}},
      {"merge into a level-1 cat", [&] { bus.Raise(MMFinishMergeCatEvent(&one)); }, {"merge", "cat1"}},
      {"egg opens into level 1", [&] { bus.Raise(MMOpenEggEvent(&one)); }, {"cat1"}},
      {"egg opens into level 5", [&] { bus.Raise(MMOpenEggEvent(&five)); }, {"cat5"}},
      {"basket collected", [&] { bus.Raise(CollectFishEvent{}); }, {"collect"}},
      {"x2 started", [&] { bus.Raise(Usex2Event{}); }, {"boost"}},
      {"video watched", [&] { bus.Raise(WatchAdsEvent{}); }, {"video"}},
      {"unrelated gold change", [&] { bus.Raise(MMGoldChangeEvent(5)); }, {}},
  };
  for (const Case& c : cases) {
    // Progress is noted anew before each event, so the cases do not depend on what earlier ones
    // have added.
    std::map<std::string, int> before;
    for (auto& d : m.progress.list) before[d.missionID] = d.process;
    c.raise();
    for (auto& d : m.progress.list) {
      if (d.missionID == "online") continue;  // counts seconds, not events
      const bool expected = std::find(c.counted.begin(), c.counted.end(), d.missionID) != c.counted.end();
      // Comparing the exact difference also catches an event that is counted twice.
      EXPECT_EQ(d.process - before[d.missionID], expected ? 1 : 0) << c.event << ": " << d.missionID;
    }
  }
  EXPECT_EQ(m.Progress("no_such_row"), 3) << "an entry without a row is skipped and kept";
}

TEST(MissionTracking, CountingStopsAtTargetAndTheBadgeFollowsUnclaimedCompleteEntries) {
  GardenScene g(0.25f);
  // One merge leaves a at 1 of 2 and b at 1 of 3. The second completes a and brings up the badge.
  // Three more would make five, but the counts stop at 2 and 3.
  Missions m = UseTable(g, {Row("a", MissionKind::Merge, 2), Row("b", MissionKind::Merge, 3)});
  Cat& cat = g.SeatOn(*g.spots().spots[0], 2);
  auto merge = [&] { g.e().events.Raise(MMFinishMergeCatEvent(&cat)); };
  merge();
  EXPECT_FALSE(BadgeShown(g));
  merge();
  EXPECT_TRUE(BadgeShown(g));
  for (int i = 0; i < 3; ++i) merge();
  EXPECT_EQ(m.Progress("a"), 2);
  EXPECT_EQ(m.Progress("b"), 3);

  // The claim takes the entry, its own row and the amount to pay, so the row index has to match
  // the entry's ID.
  ASSERT_TRUE(ClaimMission(g.e(), m.Entry("a"), m.table.list[0], 1));
  EXPECT_TRUE(BadgeShown(g)) << "the badge waits for the next counted event";
  merge();
  EXPECT_TRUE(BadgeShown(g)) << "b is still unclaimed";
  ASSERT_TRUE(ClaimMission(g.e(), m.Entry("b"), m.table.list[1], 1));
  // A claim leaves the badge alone. This merge adds nothing to either count, but it makes the
  // tracker look again and find no unclaimed complete entry.
  merge();
  EXPECT_FALSE(BadgeShown(g));
  EXPECT_EQ(m.Progress("a"), 2) << "a claimed entry is not counted past its target";
}

// The tracker keeps each entry's row between events; entries and rows renamed in
// place (a restore, a new table) must be matched again.
TEST(MissionTracking, CountsFollowEntriesAndRowsRenamedInPlace) {
  GardenScene g(0.25f);
  // After the first merge a stands at 1 and b at 0. The swap then gives the entry holding 1 the
  // name b and the entry holding 0 the name a.
  Missions m = UseTable(g, {Row("a", MissionKind::Merge, 10), Row("b", MissionKind::CollectFish, 10)});
  Cat& cat = g.SeatOn(*g.spots().spots[0], 2);
  auto merge = [&] { g.e().events.Raise(MMFinishMergeCatEvent(&cat)); };
  merge();
  ASSERT_EQ(m.Progress("a"), 1);
  std::swap(m.progress.list[0].missionID, m.progress.list[1].missionID);
  // Row a is still the merge row, so the entry now called a goes from 0 to 1, while b stays at 1
  // under its fish row.
  merge();
  EXPECT_EQ(m.Progress("b"), 1) << "the entry now named b is not a merge mission";
  EXPECT_EQ(m.Progress("a"), 1) << "the entry now named a counts from its own 0";
  // No row carries the ID a any more, so the next merge has nothing to match that entry with.
  m.table.list[0].ID = "gone";
  merge();
  EXPECT_EQ(m.Progress("a"), 1) << "an entry whose row was renamed has no row";
  // Entry b keeps the same row, and only the row's kind changes. The next merge must count for it,
  // taking b from 1 to 2.
  m.table.list[1].kind = MissionKind::Merge;  // read from the row itself, never kept
  merge();
  EXPECT_EQ(m.Progress("b"), 2);
}

TEST(MissionTracking, OnlineMissionsCountSecondsOfPlayNotOfAbsence) {
  GardenScene g(0.25f);
  Missions m = UseTable(g, {Row("online_5", MissionKind::Online, 5), Row("online_600", MissionKind::Online, 600)});
  // The routine's next pass sees the new list and counts; then one pass a second.
  g.Run(1);
  // The exact moment of the first pass is left open, so later checks are relative to this value.
  const int start = m.Progress("online_600");
  EXPECT_GE(start, 1);
  g.Run(10);
  EXPECT_EQ(m.Progress("online_600"), start + 10);
  EXPECT_EQ(m.Progress("online_5"), 5) << "capped at its target";
  // The jump moves the wall clock and not the time played. The single frame after it may bring one
  // regular pass, hence the bound of start + 11.
  g.e().clock.Jump(3600);  // the game was away for an hour
  g.Frames(1);
  EXPECT_LE(m.Progress("online_600"), start + 11);
  // Start is at least 1, and 1 + 10 + 589 reaches 600 even without a pass in the frame after the
  // jump. The cap absorbs anything beyond that.
  g.Run(589);
  EXPECT_EQ(m.Progress("online_600"), 600);
  EXPECT_TRUE(IsMissionFinished(m.Entry("online_600"), m.table.list[1]));
}

TEST(MissionTracking, FirstStartFillsOneFreshEntryPerTableRow) {
  // This test keeps the shipped table and the entries that the game's own start has filled in.
  GardenScene g(0.25f);
  const auto& table = *g.store().GetSingleData<MissionCollection>(DataKey::MiSSION_COLLECTION);
  const auto& progress = *g.store().GetSingleData<MissionDataList>(DataKey::MISSION_DATA);
  ASSERT_FALSE(table.list.empty()) << "the shipped table has rows";
  // The loop uses one index for both lists, so a difference in length has to stop the test here.
  ASSERT_EQ(progress.list.size(), table.list.size());
  for (size_t i = 0; i < table.list.size(); ++i) {
    EXPECT_EQ(progress.list[i].missionID, table.list[i].ID);
    EXPECT_EQ(progress.list[i].missionType, static_cast<int>(table.list[i].missionType));
    EXPECT_FALSE(progress.list[i].isClaimed);
    // Online rows may already have counted during the frames the fixture runs, so their progress
    // is not compared with 0.
    if (table.list[i].kind != MissionKind::Online) {
      EXPECT_EQ(progress.list[i].process, 0);
    }
  }
}

namespace {
// A saved game past the tutorial whose last focus loss was at `lastDate`, started at `now`.
struct SavedStart {
  std::filesystem::path dir = testing_support::FreshDir("missions");
  std::unique_ptr<engine::Engine> eng;
  SavedStart(const std::string& lastDate, const std::string& now) {
    engine::SettingsStore prefs(dir / "settings.json");
    prefs.SetInt("Tutorial_2", 1);
    // The readable date is parsed and formatted again, so the file holds it in the form the clock
    // class writes.
    prefs.SetString("LastDateGame", engine::WallClock::Format(*engine::WallClock::Parse(lastDate)));
    EXPECT_TRUE(prefs.Save());
    std::filesystem::create_directories(dir / "DataGame");
    MissionDataList saved;
    // The values 30 and 7 and the claimed flag all differ from a fresh entry, so a reset can be
    // told from kept state.
    saved.list = {MissionData(0, "daily_merge_30", 30), MissionData(1, "merge_10", 7)};
    saved.list[0].isClaimed = true;
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before the engine starts.
    std::ofstream(dir / "DataGame/MissionData.json") << ToJsonText(saved);
    engine::EngineOptions o = testing_support::Options(dir);
    // A fixed start time makes the day comparison independent of the date on which the tests run.
    o.clockStart = engine::WallClock::Parse(now);
    eng = std::make_unique<engine::Engine>(o);
    RegisterScenes(*eng);
    eng->LoadScene(kGardenSceneName);
    // The tests read the entries right after construction, so the daily reset has to be finished
    // within these two frames.
    eng->Frame(0.1f);
    eng->Frame(0.1f);
  }
  ~SavedStart() {
    // The engine goes first, so nothing of it still uses the folder when it is removed.
    eng.reset();
    std::filesystem::remove_all(dir);
  }
  MissionData& Entry(int i) {
    return ServiceCenter::instance(*eng)->GetService<DataService>()->GetSingleData<MissionDataList>(DataKey::MISSION_DATA)->list[i];
  }
};
}  // namespace

TEST(MissionTracking, DailyMissionsStartAgainOnAnotherDayOfTheMonthOrMonth) {
  struct Case {
    const char* last;
    const char* now;
    bool reset;
  };
  // The day of the month and the month decide, and the year plays no part: exactly one year later
  // counts as the same day.
  const Case cases[] = {
      {"2026-03-10T08:00:00", "2026-03-10T21:00:00", false},  // the same day
      {"2026-01-31T12:00:00", "2026-02-01T12:00:00", true},   // across a month boundary
      {"2026-03-10T12:00:00", "2026-04-10T12:00:00", true},   // same day of another month
      {"2026-03-10T12:00:00", "2027-03-10T12:00:00", false},  // same day and month a year later
  };
  for (const Case& c : cases) {
    // Each case starts its own game, so a reset in one cannot carry over into the next.
    SavedStart start(c.last, c.now);
    const MissionData& daily = start.Entry(0);
    const MissionData& achievement = start.Entry(1);
    // Progress and the claimed flag must be reset together: progress alone would leave the mission
    // unclaimable, the flag alone would let it pay again at once.
    EXPECT_EQ(daily.process, c.reset ? 0 : 30) << c.last << " -> " << c.now;
    EXPECT_EQ(daily.isClaimed, !c.reset) << c.last << " -> " << c.now;
    EXPECT_EQ(achievement.process, 7) << "achievements keep their state";
  }
}

TEST(MissionRewards, GoldHasAFloorAndSaturatesAt32Bits) {
  struct Case {
    double capacity;
    int value;
    int32_t gold;
  };
  // Worked values: 48 x 3 = 144 is raised to 20000, and 12345.9 x 2 = 24691.8 loses its fraction.
  // The last product, about 2.1e309, is beyond even a double's range, so the limit must apply
  // before the conversion to an integer.
  const Case cases[] = {
      {48, 3, 20000},                // below the floor
      {10000, 3, 30000},             // a plain product
      {12345.9, 2, 24691},           // truncated, not rounded
      {5000, 0, 20000},              // a zero factor still pays the floor
      {5000, -4, 20000},             // a negative factor too
      {1e9, 5, INT32_MAX},           // beyond 32 bits
      {1e300, INT32_MAX, INT32_MAX}, // far beyond
  };
  for (const Case& c : cases) EXPECT_EQ(GoldRewardFor(c.capacity, c.value), c.gold) << c.capacity << " x " << c.value;
}

TEST(MissionRewards, AClaimPaysOnceInGoldOrGems) {
  GardenScene g(0.25f);
  Missions m = UseTable(g, {Row("gold", MissionKind::Merge, 1, 0, MissionType::Daily, RewardType::Gold, 3),
                            Row("gems", MissionKind::Merge, 1, 0, MissionType::Achievement, RewardType::Diamonds, 50),
                            Row("unfinished", MissionKind::Merge, 2)});
  // Gold rewards follow the capacity of the highest cat unlocked, so the level is fixed before the
  // expected amount is worked out.
  SaveData::SetHighestCatUnlock(g.e(), 12);
  auto& cats = *g.store().GetSingleData<CatDataCollection>(DataKey::CAT_DATA_COLLECTION);
  const int32_t expected = GoldRewardFor(cats.GetCatData(12).GetGoldCapacity(), 3);
  // At the floor the reward would be 20000 whatever the capacity, and the test could not show that
  // the capacity is used.
  ASSERT_GT(expected, 20000) << "level 12 is past the floor";
  // Records the total carried by each gem event, which shows how many events were raised as well
  // as their values.
  struct GemProbe : engine::EventListener<MMGemChangeEvent> {
    std::vector<double> seen;
    void OnMMEvent(const MMGemChangeEvent& e) override { seen.push_back(e.newGem); }
  } probe;
  g.e().events.Subscribe<MMGemChangeEvent>(&probe, &probe);
  Cat& cat = g.SeatOn(*g.spots().spots[0], 2);
  // One merge completes the gold and gems rows with their target of 1 and leaves the third at 1 of
  // 2.
  g.e().events.Raise(MMFinishMergeCatEvent(&cat));

  // Taken after the merge, so the difference checked below comes from the claims alone.
  const double gold = g.player().Gold;
  // An unfinished mission is refused and stays unclaimed, so it can still be claimed once
  // complete.
  EXPECT_FALSE(ClaimMission(g.e(), m.Entry("unfinished"), m.table.list[2], 1));
  EXPECT_TRUE(ClaimMission(g.e(), m.Entry("gold"), m.table.list[0], 3));
  EXPECT_FALSE(ClaimMission(g.e(), m.Entry("gold"), m.table.list[0], 3)) << "a second claim pays nothing";
  EXPECT_EQ(g.player().Gold, gold + expected);

  // Ten below the limit, a reward of 50 would overflow a 32-bit count, so the sum has to be
  // capped.
  g.player().Gem = INT32_MAX - 10;
  EXPECT_TRUE(ClaimMission(g.e(), m.Entry("gems"), m.table.list[1], 50));
  EXPECT_FALSE(ClaimMission(g.e(), m.Entry("gems"), m.table.list[1], 50));
  EXPECT_EQ(g.player().Gem, INT32_MAX) << "gems stop at the 32-bit limit";
  // Exactly one event with the capped total: the refused second claim raises none, and neither
  // does the gold claim.
  EXPECT_EQ(probe.seen, std::vector<double>{INT32_MAX});
  EXPECT_TRUE(m.Entry("gold").isClaimed);
  EXPECT_FALSE(m.Entry("unfinished").isClaimed);
  // The probe is a local declared after the scene and is destroyed before it. Unsubscribing keeps
  // the event bus from holding a pointer to it while the scene is torn down.
  g.e().events.Unsubscribe<MMGemChangeEvent>(&probe);
}

TEST(MissionTable, ShippedRowsKeepTheTableRules) {
  testing_support::TestEngine t;
  // The table is loaded straight from the resources, without building the garden scene.
  const auto table = LoadMissionCollection(t->resources);
  ASSERT_FALSE(table->list.empty()) << "every row's class is known";
  std::set<std::string> ids;
  std::set<MissionKind> dailyKinds, achievementKinds;
  for (const Mission& m : table->list) {
    // Inserting an ID that is already in the set reports false. IDs must be unique because they
    // link saved entries to their rows.
    EXPECT_TRUE(ids.insert(m.ID).second) << "duplicate " << m.ID;
    EXPECT_GE(m.target, 1) << m.ID;
    // The ID and the kind must agree in both directions: an online ID on another kind fails, and
    // so does an online row without such an ID.
    EXPECT_EQ(IsOnlineMissionID(m.ID), m.kind == MissionKind::Online) << m.ID;
    if (m.kind == MissionKind::Online) {
      EXPECT_LE(m.target, 3600) << "the clock shows minutes of the hour";
    }
    if (m.kind == MissionKind::BoostSpeed) {
      EXPECT_EQ(m.target, 1) << "its text says once";
    }
    if (m.kind == MissionKind::CreatedCat) {
      // Levels run from 1 to catTotal. A row outside that range would ask for a cat that does not
      // exist.
      EXPECT_GE(m.catLevel, 1) << m.ID;
      EXPECT_LE(m.catLevel, CatDataCollection::catTotal) << m.ID;
    }
    (m.missionType == MissionType::Daily ? dailyKinds : achievementKinds).insert(m.kind);
  }
  // The sets drop repeats, so a size of six means each of the six kinds occurs at least once among
  // the rows of that type.
  EXPECT_EQ(achievementKinds.size(), 6u) << "achievements of every kind";
  EXPECT_EQ(dailyKinds.size(), 6u);
}
