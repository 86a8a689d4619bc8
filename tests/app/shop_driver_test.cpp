// The shop and the levels through the real game and driver, for a player past the
// tutorial: the quick-buy button buys the cheapest cat around the player's
// progress at the discounted price and drops it as an egg on the first free spot,
// a full board shows the popup and charges nothing, and a merge that reaches the
// next level's requirement pays the level row and opens the reward popup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/driver.h"
#include "driver_session.h"
#include "engine/io/resources.h"
#include "engine/io/settings_store.h"
#include "game/config/tables.h"
#include "game/persistence/player_data.h"
#include "../engine/test_engine.h"

using namespace purrlox;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {
struct ShopSession : testing_support::DriverSession {
  explicit ShopSession(const PlayerData& player) : DriverSession("shop") {
    dt = 0.125f;
    SeedPlayer(player, 2);
  }
};

const json& SpotOf(const json& dump, int id) {
  for (const auto& s : dump["spots"])
    if (s["id"] == id) return s;
  static const json none;
  ADD_FAILURE() << "no spot " << id;
  return none;
}

bool PopupShown(const json& dump, const std::string& name) {
  for (const auto& p : dump["popups"])
    if (p == name) return true;
  return false;
}
}  // namespace

TEST(ShopDriver, QuickBuyChargesTheDiscountedPriceAndDropsAnEggOnTheFirstFreeSpot) {
  PlayerData player;
  player.discountShopLevel = 2;  // the second coupon: 10 % off
  player.boostersUnlocked = {"ShopCoupon1", "ShopCoupon2"};
  for (int level = 1; level <= 3; ++level)
    for (int i = 0; i < 8; ++i) player.AddShoppingTimes(level);  // n = 3: levels 1 to 4
  player.Gold = 1e9;
  ShopSession s(player);
  ASSERT_EQ(s.Run("frames 2\n"
                  "spawn 0 1\n"
                  "dump\n"
                  "press quickBuyButton\n"
                  "dump\n"),
            0)
      << s.err;
  std::vector<json> d = s.Dumps();
  ASSERT_EQ(d.size(), 2u);
  const json& entries = d[0]["shop"]["entries"];
  ASSERT_EQ(entries.size(), 29u);
  const int level = d[0]["shop"]["quickBuyLevel"];
  // The cheapest discounted price among levels 1 to 4, the lower level on a tie.
  int cheapest = 1;
  for (int l = 2; l <= 4; ++l)
    if (entries[l - 1]["price"].get<double>() < entries[cheapest - 1]["price"].get<double>()) cheapest = l;
  EXPECT_EQ(level, cheapest);
  const double price = entries[level - 1]["price"];
  engine::Resources content(PURRLOX_CONTENT_DIR);
  auto table = LoadCatPrice(content);
  const float growth = std::pow(table->dataArray[level - 1].rate, static_cast<float>(level <= 3 ? 8 : 0));
  EXPECT_EQ(price, table->dataArray[level - 1].price * static_cast<double>(growth) * static_cast<double>(1.0f - 0.1f));

  EXPECT_EQ(d[1]["gold"].get<double>(), d[0]["gold"].get<double>() - price);
  EXPECT_EQ(SpotOf(d[1], 1)["cat"], json({{"level", level}, {"egg", true}, {"free", false}}));
  EXPECT_GT(d[1]["shop"]["entries"][level - 1]["price"].get<double>(), price);
  EXPECT_FALSE(PopupShown(d[1], "fullSlotPopup"));
}

TEST(ShopDriver, FullBoardShowsThePopupAndChargesNothing) {
  PlayerData player;
  ShopSession s(player);
  std::string script = "frames 2\n";
  for (int id = 0; id <= 5; ++id) script += "spawn " + std::to_string(id) + " 1\n";
  script += "dump\npress quickBuyButton\ndump\npress closeFullSlotBtn\ndump\n";
  ASSERT_EQ(s.Run(script), 0) << s.err;
  std::vector<json> d = s.Dumps();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_FALSE(PopupShown(d[0], "fullSlotPopup"));
  EXPECT_TRUE(PopupShown(d[1], "fullSlotPopup"));
  EXPECT_EQ(d[1]["gold"], d[0]["gold"]);
  EXPECT_EQ(d[1]["shop"], d[0]["shop"]);
  EXPECT_FALSE(PopupShown(d[2], "fullSlotPopup"));
}

TEST(ShopDriver, MergeReachingTheRequirementPaysTheLevelAndShowsTheRewardPopup) {
  engine::Resources content(PURRLOX_CONTENT_DIR);
  auto levels = LoadEXPAndRewards(content);
  auto merges = LoadMergeEXP(content);
  ASSERT_GT(levels->dataArray.size(), 3u);
  const EXPAndRewardsData& row = levels->dataArray[2];
  const int gain = merges->dataArray[1].expearned;  // a merge into level 3
  PlayerData player;
  player.level = 1;
  player.currentExp = static_cast<int>(row.expreq) - gain - 1;
  ShopSession s(player);
  ASSERT_EQ(s.Run("frames 2\n"
                  "spawn 0 2\nspawn 1 2\nspawn 2 2\nspawn 3 2\n"
                  "dump\n"
                  "drag 0 1\nwait 1\n"
                  "dump\n"
                  "close-popups\n"  // the new cat's popup covers the board
                  "drag 2 3\nwait 1\n"
                  "dump\n"),
            0)
      << s.err;
  std::vector<json> d = s.Dumps();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0]["expreq"], row.expreq);
  // The first merge adds the table's experience and stays one short.
  EXPECT_EQ(d[1]["level"], 1);
  EXPECT_EQ(d[1]["exp"], d[0]["exp"].get<int>() + gain);
  EXPECT_FALSE(PopupShown(d[1], "RewardPopup"));
  // The second reaches the requirement: one level, experience back to 0, the row paid.
  EXPECT_EQ(d[2]["level"], 2);
  EXPECT_EQ(d[2]["exp"], 0);
  EXPECT_EQ(d[2]["expreq"], levels->dataArray[3].expreq);
  EXPECT_EQ(d[2]["gems"], d[1]["gems"].get<int>() + row.diamond);
  EXPECT_EQ(d[2]["gold"].get<double>(), d[1]["gold"].get<double>() + std::stod(row.gold));
  int shownBefore = 0, shownAfter = 0;
  for (const auto& spot : d[1]["spots"]) shownBefore += spot["shown"].get<bool>();
  for (const auto& spot : d[2]["spots"]) shownAfter += spot["shown"].get<bool>();
  EXPECT_EQ(shownAfter, shownBefore + (row.centralslot > 0) + (row.fishslot > 0));
  EXPECT_TRUE(PopupShown(d[2], "RewardPopup"));
}
