// Levels and rewards: the experience rule (one level per gain, the surplus dropped,
// the top of the table), the merge table's ends, paying a level row (gems, gold
// numbers and "x", spots, the popup lines, rows that cannot be paid), the gem-goal
// bar, a merge that levels the player up in a whole garden, and the shipped tables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/config/cat_data_collection.h"
#include "game/config/tables.h"
#include "game/economy/gem_progressbar.h"
#include "game/economy/level_system.h"
#include "game/economy/reward_popup.h"
#include "game/economy/reward_system.h"
#include "game/persistence/settings_keys.h"
#include "garden_fixture.h"

using namespace purrlox;
using economy_test::Garden;

namespace {
// Runs the level system, the reward system and the popup against small tables built with Row, or
// against the shipped tables where the real numbers matter. LevelGarden swaps the rows inside the
// table object of the store before the test acts, and records level-up events for as long as the
// garden lives. Experience enters through GainExp or a merge event; PayLevel hands out gold, gems
// and spots and returns the list that the popup shows. That list is checked apart from the
// balances, because the two may differ. Its tables start at level 0, so a row's index equals its
// level.
EXPAndRewardsData Row(int level, double expreq, std::string gold = "0", int diamond = 0, int central = 0, int fish = 0) {
  EXPAndRewardsData r;
  r.explvl = level;
  r.expreq = expreq;
  r.gold = std::move(gold);
  r.diamond = diamond;
  r.centralslot = central;
  r.fishslot = fish;
  return r;
}

struct LevelUps : engine::EventListener<MMLevelUpEvent> {
  std::vector<int> levels;
  void OnMMEvent(const MMLevelUpEvent& e) override { levels.push_back(e.level); }
};

// A garden whose level table is replaced by `rows`.
struct LevelGarden : Garden {
  LevelUps ups;
  // An empty list keeps the shipped table; a given one replaces its rows, so it must also hold the
  // row for level 0.
  explicit LevelGarden(std::vector<EXPAndRewardsData> rows = {}) {
    if (!rows.empty()) table().dataArray = std::move(rows);
    e().events.Subscribe<MMLevelUpEvent>(&ups);
  }
  // The destructor body runs before the members and the base are destroyed, so the listener leaves
  // while both it and the engine still exist.
  ~LevelGarden() { e().events.Unsubscribe<MMLevelUpEvent>(&ups); }
  EXPAndRewards& table() { return *store().GetSingleData<EXPAndRewards>(DataKey::LEVEL_ARCHIVERMENT); }
  LevelSystem& levels() { return *e().scene.FindObjectOfType<LevelSystem>(); }
  RewardSystem& rewards() { return *e().scene.FindObjectOfType<RewardSystem>(); }
  RewardPopup& popup() { return *levels().gameObject().Parent()->FindChild("RewardPopup")->GetComponent<RewardPopup>(); }
  std::string LineText(engine::GameObject* line) { return line->Children()[1]->GetComponent<engine::Text>()->text; }
  int ShownNormalSpots() {
    int n = 0;
    // The board keeps fishing spots in the same list, so they are left out here; the true or false
    // result adds 1 or 0.
    for (Spot* s : spots().spots) n += !s->isFishingSpot && s->IsShown();
    return n;
  }
};
}  // namespace

TEST(Levels, OneGainRaisesAtMostOneLevelAndDropsTheSurplus) {
  struct Case {
    int exp, gain;
    int level, expAfter;
  };
  // The next level asks 10; the one after it 1, so a second level-up would be visible.
  const Case cases[] = {{8, 5, 4, 0}, {3, 5, 3, 8}, {5, 5, 4, 0}, {0, 1000, 4, 0}, {9, 0, 3, 9}};
  // From level 3 the next level asks 10. 8 + 5 = 13 levels up and the 3 left over are dropped, 3 +
  // 5 = 8 stays, 5 + 5 = 10 is just enough, 1000 still gives one level, and a gain of 0 changes
  // nothing.
  for (const Case& c : cases) {
    // A surplus of 3 carried over from 8 + 5 would pay for level 5 at once, since that row asks
    // only 1.
    LevelGarden g({Row(0, 0), Row(1, 1), Row(2, 1), Row(3, 1), Row(4, 10), Row(5, 1), Row(6, 1)});
    g.player().level = 3;
    g.player().currentExp = c.exp;
    g.levels().GainExp(c.gain);
    EXPECT_EQ(g.player().level, c.level) << c.exp << " + " << c.gain;
    EXPECT_EQ(g.player().currentExp, c.expAfter) << c.exp << " + " << c.gain;
    EXPECT_EQ(g.ups.levels, c.level == 4 ? std::vector<int>{4} : std::vector<int>{});
  }
}

TEST(Levels, TopOfTheTableKeepsTheLevelAndCountsExperienceUpToTheLimit) {
  LevelGarden g({Row(0, 0), Row(1, 5), Row(2, 5)});
  g.player().level = 2;
  g.levels().GainExp(7);
  EXPECT_EQ(g.player().level, 2);
  EXPECT_EQ(g.player().currentExp, 7);
  EXPECT_EQ(g.levels().NextLevelRow(), nullptr);
  // 7 plus the largest int would overflow, so the sum has to stop at the limit.
  g.levels().GainExp(std::numeric_limits<int>::max());
  EXPECT_EQ(g.player().currentExp, std::numeric_limits<int>::max());
  EXPECT_TRUE(g.ups.levels.empty());
  // A level the table does not hold at all (a record from a longer table) is also the top.
  g.player().level = 40;
  g.levels().GainExp(1);
  EXPECT_EQ(g.player().level, 40);
}

TEST(Levels, MergeTableRowsByResultLevelWithTheLastRowBeyondIt) {
  MergeEXP table;
  // Row i holds result level i + 2, so a lookup has to subtract 2 from the level.
  for (int level = 2; level <= 5; ++level) table.dataArray.push_back({level, level * 10, 0});
  EXPECT_EQ(MergeExperienceOf(table, 2), 20);  // row 0
  EXPECT_EQ(MergeExperienceOf(table, 5), 50);
  // Level 30 would be index 28 in a table of four rows; the last row stands in for it.
  EXPECT_EQ(MergeExperienceOf(table, 30), 50);  // past the last row
  EXPECT_EQ(MergeExperienceOf(table, 1), 0);    // no merge makes a level-1 cat
  // An empty table has no last row to fall back on, so this case must be caught before any row is
  // read.
  EXPECT_EQ(MergeExperienceOf(MergeEXP{}, 3), 0);
}

TEST(Levels, PayingARowGrantsGemsGoldAndSpotsAndListsThem) {
  LevelGarden g({Row(0, 0), Row(1, 1, "1500.5", 5, 2, 1)});
  // With spot 12 already open, the fishing spot of the row has to be the next one, 13.
  g.spots().UnlockFishingSpot(12);
  const int gems = g.player().Gem, normal = g.ShownNormalSpots();
  const double gold = g.player().Gold;
  const std::vector<RewardData> paid = g.rewards().PayLevel(1);
  // Order matters in this comparison: gems, gold, normal spots, fishing spots. The list cuts the
  // gold to 1500, while the wallet below receives the full 1500.5.
  const std::vector<RewardData> expected{{RewardItem::Gem, 5},
                                         {RewardItem::Gold, 1500},
                                         {RewardItem::NormalSpot, 2},
                                         {RewardItem::FishingSpot, 1}};
  EXPECT_EQ(paid, expected);
  EXPECT_EQ(g.player().Gem, gems + 5);
  EXPECT_EQ(g.player().Gold, gold + 1500.5);
  EXPECT_EQ(g.ShownNormalSpots(), normal + 1);  // "2" is what the popup shows; one spot opens
  EXPECT_TRUE(g.spots().FindSpotByID(13)->IsShown());
  RewardPopup& popup = g.popup();
  EXPECT_TRUE(popup.gameObject().activeSelf());
  EXPECT_EQ(popup.parts.levelText->text, "1");
  EXPECT_EQ(g.LineText(popup.parts.normalSpotReward), "+ 2");
  EXPECT_EQ(g.LineText(popup.parts.gemReward), "+ 5");
  EXPECT_EQ(g.LineText(popup.parts.goldReward), "+ 1.5K");
}

TEST(Levels, GoldTextOfARowDecidesThePayout) {
  struct Case {
    const char* gold;
    double paid;  // -1: five times the capacity of a level-7 cat
    bool listed;
  };
  // Only "x" and a finite number above zero pay gold. Zero, a negative number, words, an empty
  // text and "nan" pay nothing and stay off the list, but must not stop the rest of the row.
  for (const Case c : {Case{"x", -1, true}, Case{"250", 250, true}, Case{"0", 0, false}, Case{"-3", 0, false},
                       Case{"lots", 0, false}, Case{"", 0, false}, Case{"nan", 0, false}}) {
    LevelGarden g({Row(0, 0), Row(1, 1, c.gold, 0, 1)});
    // The "x" payout depends on the highest cat level in the settings, so it is set before the row
    // is paid.
    g.e().settings.SetInt(PrefKey::HighestLevelCat, 7);
    const double expected = c.paid < 0 ? 5 * CatDataCollection().GetCatData(7).GetGoldCapacity() : c.paid;
    const double gold = g.player().Gold;
    std::vector<RewardData> paid = g.rewards().PayLevel(1);
    EXPECT_EQ(g.player().Gold, gold + expected) << c.gold;
    // The spot of the row is paid whatever its gold text.
    ASSERT_EQ(paid.size(), c.listed ? 2u : 1u) << c.gold;
    // The spot comes last in the list, so back() finds it with or without a gold entry in front.
    EXPECT_EQ(paid.back().item, RewardItem::NormalSpot);
    if (c.listed) {
      EXPECT_EQ(paid.front(), (RewardData{RewardItem::Gold, std::trunc(expected)})) << c.gold;
    }
  }
}

TEST(Levels, LargeGoldRewardsAreListedAndShownInFull) {
  // Past 32 bits the listed amount and the popup's figure must still match the payout.
  for (const auto& [gold, shown] : {std::pair{"5930000000", "+ 5.93B"}, std::pair{"2150000000000", "+ 2.15T"}}) {
    LevelGarden g({Row(0, 0), Row(1, 1, gold)});
    const double before = g.player().Gold;
    const std::vector<RewardData> paid = g.rewards().PayLevel(1);
    ASSERT_FALSE(paid.empty()) << gold;
    // Both amounts are whole and below 2^53, so double holds them exactly and plain equality
    // works.
    EXPECT_EQ(paid.front(), (RewardData{RewardItem::Gold, std::stod(gold)})) << gold;
    EXPECT_EQ(g.player().Gold, before + std::stod(gold)) << gold;
    EXPECT_EQ(g.LineText(g.popup().parts.goldReward), shown) << gold;
  }
}

TEST(Levels, ALevelWithoutARowPaysNothingAndShowsNoPopup) {
  LevelGarden g({Row(0, 0), Row(1, 1, "100", 3)});
  const double gold = g.player().Gold;
  EXPECT_TRUE(g.rewards().PayLevel(2).empty());
  // A negative level must be refused before it is used as an index.
  EXPECT_TRUE(g.rewards().PayLevel(-1).empty());
  EXPECT_EQ(g.player().Gold, gold);
  EXPECT_FALSE(g.popup().gameObject().activeSelf());
}

TEST(Levels, GemGoalsComeInGroupsOfThree) {
  EXPAndRewards table;
  // Gems stand on levels 5, 10, 15, 20, 25 and 30, which makes two complete groups. Level 0 is a
  // multiple of five too, so it is excluded by its own test.
  for (int level = 0; level <= 32; ++level) table.dataArray.push_back(Row(level, 1, "0", level % 5 == 0 && level ? 5 : 0));
  struct Case {
    int level;
    int goals[3];
    int base;
    float fill;
  };
  // A group runs up to and including its last goal: level 15 fills the first group, with base 0,
  // instead of starting the second. Level 17 lies in the second, with base 15 and fill (17 - 15) /
  // 15.
  for (const Case& c : {Case{12, {5, 10, 15}, 0, 12.0f / 15}, Case{17, {20, 25, 30}, 15, 2.0f / 15},
                        Case{0, {5, 10, 15}, 0, 0}, Case{15, {5, 10, 15}, 0, 1}, Case{30, {20, 25, 30}, 15, 1}}) {
    auto goals = FindGemGoals(table, c.level);
    ASSERT_TRUE(goals) << c.level;
    EXPECT_EQ(std::vector<int>(goals->goals, goals->goals + 3), std::vector<int>(c.goals, c.goals + 3)) << c.level;
    EXPECT_EQ(goals->base, c.base) << c.level;
    EXPECT_FLOAT_EQ(goals->fill, c.fill) << c.level;
  }
  EXPECT_FALSE(FindGemGoals(table, 31));  // past the last complete group
  table.dataArray.push_back(Row(35, 1, "0", 5));  // an incomplete group is never used
  EXPECT_FALSE(FindGemGoals(table, 33));
  EXPECT_FALSE(FindGemGoals(EXPAndRewards{}, 1));
}

TEST(Levels, GemBarPlacesItsMarkersAndFill) {
  LevelGarden g;
  g.player().level = 12;
  auto* bar = g.e().scene.FindObjectOfType<GemProgressbar>();
  ASSERT_TRUE(bar);
  bar->SetProgress();
  auto goals = FindGemGoals(g.table(), 12);
  ASSERT_TRUE(goals);
  // Positions are measured from the base of the group: goals 5, 10 and 15 over base 0 sit at one
  // third, two thirds and the full width.
  const float span = static_cast<float>(goals->goals[2] - goals->base);
  for (int k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(bar->goal[k]->anchoredPosition.x,
                    static_cast<float>(goals->goals[k] - goals->base) / span * bar->progressBarWidth);
    EXPECT_EQ(bar->goal[k]->gameObject().GetComponentInChildren<engine::Text>()->text,
              "Lvl. " + std::to_string(goals->goals[k]));
  }
  EXPECT_FLOAT_EQ(bar->parts.processBarCustom->fillAmount, goals->fill);
  // A width of zero would put every marker at 0 and let the comparisons above pass without proving
  // anything.
  EXPECT_GT(bar->progressBarWidth, 0);
}

TEST(Levels, MergeIntoANewLevelEarnsTheTableExperienceAndLevelsUp) {
  LevelGarden g;
  auto* merges = g.store().GetSingleData<MergeEXP>(DataKey::MERGE_EXP);
  const EXPAndRewardsData& next = g.table().dataArray[2];
  g.player().level = 1;
  // Two level-2 cats make a level-3 cat, which is row 1 of the merge table. Starting short by just
  // that row's experience makes the merge land exactly on the requirement, so 0 is left.
  g.player().currentExp = static_cast<int>(next.expreq) - merges->dataArray[1].expearned;
  const double gold = g.player().Gold;
  const int normal = g.ShownNormalSpots();
  auto place = [&](int id, int level) {
    auto* o = Singleton<PoolingSystem>::Instance(g.e())->CreateNewObjectInPool(PoolID::Cat);
    auto* cat = o->GetComponent<Cat>();
    cat->SetLevel(level);
    g.e().events.Raise(MMAssignCatToSpotEvent(cat, g.spots().FindSpotByID(id)));
    return cat;
  };
  Cat* a = place(0, 2);
  Cat* b = place(1, 2);
  g.e().events.Raise(MMMergeCatEvent(a, b));
  g.Run(1);
  // The second cat of the event is the one that stays and takes the new level.
  EXPECT_EQ(b->level, 3);
  EXPECT_EQ(g.ups.levels, std::vector<int>{2});
  EXPECT_EQ(g.player().level, 2);
  EXPECT_EQ(g.player().currentExp, 0);
  // std::stod throws on a text such as "x", so this shipped row has to hold a plain number.
  EXPECT_EQ(g.player().Gold, gold + std::stod(next.gold));
  // A row opens one spot at a time, so this sum holds only for a centralslot of 0 or 1.
  EXPECT_EQ(g.ShownNormalSpots(), normal + next.centralslot);
  EXPECT_TRUE(g.popup().gameObject().activeSelf());
}

TEST(Levels, ShippedTablesCoverEveryMergeAndEveryReachableLevelPlusACap) {
  testing_support::TestEngine t;
  auto merges = LoadMergeEXP(t->resources);
  ASSERT_EQ(merges->dataArray.size(), 29u);
  for (size_t i = 0; i < merges->dataArray.size(); ++i) {
    // 29 rows starting at result level 2 end at level 30.
    EXPECT_EQ(merges->dataArray[i].mergelvl, static_cast<int>(i) + 2);
    EXPECT_GT(merges->dataArray[i].expearned, 0);
  }
  auto levels = LoadEXPAndRewards(t->resources);
  ASSERT_GE(levels->dataArray.size(), 3u);
  CatDataCollection catalogue;
  int normal = 0, fishing = 0;
  for (size_t l = 0; l < levels->dataArray.size(); ++l) {
    const EXPAndRewardsData& row = levels->dataArray[l];
    EXPECT_EQ(row.explvl, static_cast<int>(l));
    // Gems belong to every fifth level, but neither to level 0 nor to the last row, which is the
    // cap.
    EXPECT_EQ(row.diamond > 0, l > 0 && l % 5 == 0 && l + 1 < levels->dataArray.size()) << l;
    EXPECT_TRUE(LevelRowGold(row, 1, catalogue)) << l;
    // Rows are counted, not their amounts, because a row opens a single spot whatever number it
    // shows.
    normal += row.centralslot > 0;
    fishing += row.fishslot > 0;
  }
  // The last row is the cap: no 32-bit experience count reaches it.
  EXPECT_GT(levels->dataArray.back().expreq, static_cast<double>(std::numeric_limits<int32_t>::max()));
  // The board has six hidden normal spots and six fishing spots beyond the tutorial's two.
  EXPECT_EQ(normal, 6);
  EXPECT_EQ(fishing, 6);
}
