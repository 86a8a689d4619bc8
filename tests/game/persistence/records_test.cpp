/*
 * Pins down the saved text of the player, board and mission records and the rules for reading it
 * back. Records go through ToJsonText and FromJsonText, and the tests compare either the exact
 * text or the record after a round trip. Reading is strict about types and ranges, and a failed
 * read reports false. Missing player fields take fresh values, but a board or mission record needs
 * its list. The gold and count helpers are tested here too, since they keep balances within what
 * can be written and read.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "game/persistence/mission_data.h"
#include "game/persistence/player_data.h"
#include "game/persistence/spot_data.h"

using namespace purrlox;

TEST(PlayerData, FreshRecordSerializesExactly) {
  // Exact text fixes the key order and the number format as well: gold keeps its decimal point,
  // and an unset spotsUnlocked is written as null, unlike the empty lists.
  EXPECT_EQ(ToJsonText(PlayerData()),
            "{\"level\":0,\"currentExp\":0,\"Gold\":2000.0,\"Gem\":0,\"versionData\":\"1.0\",\"spotsUnlocked\":null,"
            "\"catShoppingTimes\":[],\"timeX2\":0,\"boostersUnlocked\":[],\"fishingEarnLevel\":0,"
            "\"discountShopLevel\":0}");
}

TEST(PlayerData, RoundTripKeepsEveryField) {
  PlayerData p;
  p.level = 7;
  p.currentExp = 33;
  // Far beyond any integer type's 64 bits, so gold must travel as a double without loss.
  p.Gold = 1.5e20;
  p.Gem = 12;
  p.versionData = "1.1";
  p.spotsUnlocked = std::vector<int>{3, 12};
  p.AddShoppingTimes(4);
  p.timeX2 = 90;
  p.boostersUnlocked = {"rod1"};
  p.fishingEarnLevel = 1;
  p.discountShopLevel = 2;
  PlayerData back;
  std::string error;
  ASSERT_TRUE(FromJsonText(ToJsonText(p), back, error)) << error;
  EXPECT_EQ(back, p);
}

TEST(PlayerData, MissingFieldsTakeFreshValuesUnknownAreIgnoredWrongTypesFail) {
  PlayerData p;
  std::string error;
  ASSERT_TRUE(FromJsonText("{\"level\":4,\"extra\":true}", p, error));
  EXPECT_EQ(p.level, 4);
  EXPECT_EQ(p.Gold, 2000);
  EXPECT_FALSE(p.spotsUnlocked.has_value());
  // One record takes all three bad reads: a wrong type, a cut-off text and an array at the top.
  // Comparing it with a fresh one afterwards shows that none left a partial change.
  PlayerData q;
  EXPECT_FALSE(FromJsonText("{\"level\":\"four\"}", q, error));
  EXPECT_FALSE(FromJsonText("{\"level\":4", q, error));
  EXPECT_FALSE(FromJsonText("[1,2]", q, error));
  EXPECT_EQ(q, PlayerData()) << "a failed read leaves the record untouched";
}

TEST(PlayerData, ShoppingTimes) {
  PlayerData p;
  // Asking is enough to fill the empty list with 46 zeros, so the valid indices are 0 to 45.
  EXPECT_EQ(p.GetShoppingTimes(5), 0);
  EXPECT_EQ(p.catShoppingTimes, std::vector<int>(46, 0));
  p.AddShoppingTimes(5);
  p.AddShoppingTimes(5);
  EXPECT_EQ(p.GetShoppingTimes(5), 2);
  // Index 46 is one past the end: the add is ignored, the list does not grow, and reading it gives
  // 0.
  p.AddShoppingTimes(46);
  EXPECT_EQ(p.catShoppingTimes, [] {
    std::vector<int> v(46, 0);
    v[5] = 2;
    return v;
  }());
  EXPECT_EQ(p.GetShoppingTimes(46), 0);
}

TEST(SpotAndMissionRecords, RoundTrip) {
  SpotDataSave s;
  s.list = {SpotData(3, 12, false), SpotData(1, 2, true)};
  EXPECT_EQ(ToJsonText(s), "{\"list\":[{\"catLevel\":3,\"id\":12,\"isEgg\":false},{\"catLevel\":1,\"id\":2,\"isEgg\":true}]}");
  SpotDataSave s2;
  std::string error;
  ASSERT_TRUE(FromJsonText(ToJsonText(s), s2, error));
  EXPECT_EQ(s2, s);
  MissionDataList m;
  m.list = {MissionData(0, "merge_10", 4)};
  m.list[0].isClaimed = true;
  EXPECT_EQ(ToJsonText(m), "{\"list\":[{\"missionType\":0,\"missionID\":\"merge_10\",\"process\":4,\"isClaimed\":true}]}");
  MissionDataList m2;
  ASSERT_TRUE(FromJsonText(ToJsonText(m), m2, error));
  EXPECT_EQ(m2, m);
  EXPECT_FALSE(FromJsonText("{\"list\":[1]}", m2, error));
}

// The board and the missions are written as text directly; it must be the text the
// JSON library writes for them, whatever an ID holds.
TEST(SpotAndMissionRecords, TextIsWhatTheJsonLibraryWrites) {
  // Builds the expected text with the library. ordered_json keeps the keys in insertion order, so
  // fill must set them in the order the record writes them.
  auto library = [](const auto& entries, auto&& fill) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& e : entries) list.push_back(fill(e));
    nlohmann::ordered_json j;
    j["list"] = std::move(list);
    // Compact output with non-ASCII characters left as they are. The replace handler puts the
    // Unicode replacement character for invalid UTF-8, where the default would throw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  };
  MissionDataList m;
  EXPECT_EQ(ToJsonText(m), "{\"list\":[]}");
  // The IDs cover an empty string, quotes and a backslash, control characters, a valid two-byte
  // character and broken UTF-8.
  for (const char* id : {"", "say \"hi\" \\ back", "tab\tnew\nline\x01\x7f", "caf\xc3\xa9", "bad \xff\xc3"})
    m.list.emplace_back(-1, id, std::numeric_limits<int>::max());
  m.list.back().isClaimed = true;
  EXPECT_EQ(ToJsonText(m), library(m.list, [](const MissionData& d) {
              nlohmann::ordered_json e;
              e["missionType"] = d.missionType;
              e["missionID"] = d.missionID;
              e["process"] = d.process;
              e["isClaimed"] = d.isClaimed;
              return e;
            }));
  SpotDataSave s;
  EXPECT_EQ(ToJsonText(s), "{\"list\":[]}");
  s.list = {SpotData(std::numeric_limits<int>::min(), -3, true), SpotData(30, 0, false)};
  EXPECT_EQ(ToJsonText(s), library(s.list, [](const SpotData& d) {
              nlohmann::ordered_json e;
              e["catLevel"] = d.catLevel;
              e["id"] = d.id;
              e["isEgg"] = d.isEgg;
              return e;
            }));
}

TEST(PlayerData, NumbersStayFiniteAndInRangeWhateverTheyAreGiven) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double balance, amount, expected;
  };
  // Results are held between 0 and kMaxGold: 100 - 500 gives 0 and 100 + infinity gives the
  // maximum. A NaN amount changes nothing, and a NaN balance counts as 0, so adding 5 gives 5.
  const Case gold[] = {
      {100, 50, 150},       {100, -500, 0},      {100, inf, kMaxGold}, {kMaxGold, kMaxGold, kMaxGold},
      {100, nan, 100},      {nan, 5, 5},         {100, -inf, 0},       {-3, 0, 0},
  };
  for (const auto& c : gold) EXPECT_EQ(AddGoldSafely(c.balance, c.amount), c.expected) << c.balance << " + " << c.amount;
  EXPECT_EQ(AddCount(std::numeric_limits<int>::max(), 1), std::numeric_limits<int>::max());
  EXPECT_EQ(AddCount(5, -10), 0);
  // Adding 5 to the largest long long would overflow, so the limit has to be applied without first
  // forming that sum.
  EXPECT_EQ(AddCount(5, std::numeric_limits<long long>::max()), std::numeric_limits<int>::max());

  // A balance that became infinite is written as a number, never as null.
  PlayerData p;
  // JSON has no infinity, and a null here would make the next read of the record fail; the writer
  // must put kMaxGold instead.
  p.Gold = inf;
  PlayerData back;
  std::string error;
  ASSERT_TRUE(FromJsonText(ToJsonText(p), back, error)) << error;
  EXPECT_EQ(back.Gold, kMaxGold);
}

TEST(Records, NumbersThatDoNotFitTheirFieldAreRefusedNotConverted) {
  PlayerData p;
  std::string error;
  // 4294967296 is 2 to the power 32, which would wrap to 0 in a 32-bit int if simply converted.
  // Fractions and booleans are refused for whole-number fields as well.
  for (const char* text : {"{\"level\":1e300}", "{\"level\":4294967296}", "{\"Gem\":-1e300}", "{\"level\":2.5}",
                           "{\"timeX2\":\"90\"}", "{\"catShoppingTimes\":[1,1e40]}", "{\"boostersUnlocked\":[1]}",
                           "{\"spotsUnlocked\":{}}", "{\"level\":true}", "{\"versionData\":1}"})
    EXPECT_FALSE(FromJsonText(text, p, error)) << text;
  // 4.0 has no fraction, so it is accepted as 4. A negative count that fits its field is corrected
  // to 0, while the -1e300 above is refused.
  EXPECT_TRUE(FromJsonText("{\"level\":4.0,\"Gem\":-3}", p, error)) << error;
  EXPECT_EQ(p.level, 4);
  EXPECT_EQ(p.Gem, 0) << "a negative count reads as none";
  SpotDataSave s;
  // Unlike the player's fields, the list may not be absent or null, so an empty object cannot pass
  // for an empty board.
  for (const char* text : {"{}", "{\"list\":null}", "{\"list\":[{\"catLevel\":1e20}]}", "{\"list\":[{\"isEgg\":1}]}"})
    EXPECT_FALSE(FromJsonText(text, s, error)) << text;
  MissionDataList m;
  EXPECT_FALSE(FromJsonText("{}", m, error));
  EXPECT_FALSE(FromJsonText("{\"list\":[{\"isClaimed\":\"yes\"}]}", m, error));
}
