#include <gtest/gtest.h>

#include "game/persistence/mission_data.h"
#include "game/persistence/player_data.h"
#include "game/persistence/spot_data.h"

using namespace purrlox;

TEST(PlayerData, FreshRecordSerializesExactly) {
  EXPECT_EQ(ToJsonText(PlayerData()),
            "{\"level\":0,\"currentExp\":0,\"Gold\":2000.0,\"Gem\":0,\"versionData\":\"1.0\",\"spotsUnlocked\":null,"
            "\"catShoppingTimes\":[],\"timeX2\":0,\"boostersUnlocked\":[],\"fishingEarnLevel\":0,"
            "\"discountShopLevel\":0}");
}

TEST(PlayerData, RoundTripKeepsEveryField) {
  PlayerData p;
  p.level = 7;
  p.currentExp = 33;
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
  PlayerData q;
  EXPECT_FALSE(FromJsonText("{\"level\":\"four\"}", q, error));
  EXPECT_FALSE(FromJsonText("{\"level\":4", q, error));
  EXPECT_FALSE(FromJsonText("[1,2]", q, error));
  EXPECT_EQ(q, PlayerData()) << "a failed read leaves the record untouched";
}

TEST(PlayerData, ShoppingTimes) {
  PlayerData p;
  EXPECT_EQ(p.GetShoppingTimes(5), 0);
  EXPECT_EQ(p.catShoppingTimes, std::vector<int>(46, 0));
  p.AddShoppingTimes(5);
  p.AddShoppingTimes(5);
  EXPECT_EQ(p.GetShoppingTimes(5), 2);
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
