// The economy through the real game and driver: a whole fishing cycle and an early
// basket tap timed frame by frame, granting gold, and buying a booster by its button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/driver.h"
#include "driver_session.h"
#include "engine/io/resources.h"
#include "engine/io/settings_store.h"
#include "game/config/cat_data_collection.h"
#include "game/economy/gold_controller.h"
#include "game/persistence/player_data.h"
#include "../engine/test_engine.h"

using namespace purrlox;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {
constexpr double kStep = 0.125;  // fishing times of whole eighths land on exact frames

// A headless session over a data folder of a player past the tutorial, with the
// fishing spots 12 and 13 open and the first fishing rod bought.
struct EconomySession : testing_support::DriverSession {
  static PlayerData RodOwner() {
    PlayerData player;
    player.spotsUnlocked = std::vector<int>{12, 13};
    player.fishingEarnLevel = 1;
    player.boostersUnlocked = {"FishingRod1"};
    return player;
  }
  explicit EconomySession(const PlayerData& player = RodOwner()) : DriverSession("economy") {
    dt = static_cast<float>(kStep);
    SeedPlayer(player);
  }
  std::string SavedPlayer() const { return File("DataGame/PData.json"); }
};

double GoldInSpot(const json& dump, int id) {
  for (const auto& f : dump["fishing"])
    if (f["id"] == id) return f["goldInSpot"].get<double>();
  ADD_FAILURE() << "no fishing spot " << id;
  return -1;
}

std::string Seconds(double s) {
  std::ostringstream o;
  o.precision(17);
  o << s;
  return o.str();
}
}  // namespace

TEST(EconomyDriver, FishingCyclePaysOnTimeAndAnEarlyTapRestartsIt) {
  engine::Resources content(PURRLOX_CONTENT_DIR);
  CatDataCollection catalogue(&content);
  const CatGameData& level1 = catalogue.GetCatData(1);
  const double ft = level1.GetFishingTime();
  const double cycle = 4 * ft + (ft - 1) + level1.restTime;
  const double factor = static_cast<double>(0.1f + 1.0f);  // the first rod

  EconomySession s;
  const std::string script =
      "frames 1\n"
      "spawn 12 1\n"
      "dump\n"
      "wait " + Seconds(cycle - kStep) + "\n"
      "dump\n"
      "wait " + Seconds(kStep) + "\n"
      "dump\n"
      "spawn 13 1\n"
      "wait " + Seconds(2 * ft + 0.5) + "\n"
      "dump\n"
      "tap Basket13\n"
      "dump\n"
      "wait " + Seconds(ft - kStep) + "\n"
      "dump\n"
      "wait " + Seconds(kStep) + "\n"
      "dump\n";
  ASSERT_EQ(s.Run(script), 0) << s.err;
  std::vector<json> d = s.Dumps();
  ASSERT_EQ(d.size(), 7u);

  const double start = d[0]["gold"];
  EXPECT_EQ(d[0]["fishingEarnLevel"], 1);
  EXPECT_EQ(d[0]["boostersUnlocked"], json::array({"FishingRod1"}));
  EXPECT_EQ(d[0]["goldAvg"].get<double>(), GoldController::GetGoldEvg(level1));
  // One frame before the end of the cycle the basket is full and unpaid.
  EXPECT_EQ(GoldInSpot(d[1], 12), 12);
  EXPECT_EQ(d[1]["gold"], start);
  // At the end of 4 x fishing time + (fishing time - 1) + rest: 4 x rate x booster.
  EXPECT_NEAR(d[2]["time"].get<double>() - d[0]["time"].get<double>(), cycle, 1e-6);
  EXPECT_EQ(GoldInSpot(d[2], 12), 0);
  EXPECT_DOUBLE_EQ(d[2]["gold"].get<double>(), start + 12 * factor);

  // Two catches in basket 13, then a tap pays them at once.
  EXPECT_EQ(GoldInSpot(d[3], 13), 6);
  const double beforeTap = d[3]["gold"];
  EXPECT_DOUBLE_EQ(d[4]["gold"].get<double>(), beforeTap + 6 * factor);
  EXPECT_EQ(GoldInSpot(d[4], 13), 0);
  // The cycle restarts from its first wait at the tap.
  EXPECT_EQ(GoldInSpot(d[5], 13), 0);
  EXPECT_EQ(GoldInSpot(d[6], 13), 3);
  EXPECT_EQ(d[6]["gold"], d[4]["gold"]) << "nothing else was paid meanwhile";
}

TEST(EconomyDriver, GrantAndBuyABoosterThroughItsButton) {
  EconomySession s;
  ASSERT_EQ(s.Run("frames 1\n"
                  "add-gold 1000000\n"
                  "press boosterBtn\n"
                  "frames 1\n"
                  "dump\n"
                  "press buyFishingRod2\n"
                  "dump\n"),
            0)
      << s.err;
  std::vector<json> d = s.Dumps();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0]["gold"], 1002000.0);
  EXPECT_EQ(d[0]["popups"], json::array({"BoosterPopup"}));
  EXPECT_EQ(d[1]["gold"], 1002000.0 - 200000);
  EXPECT_EQ(d[1]["fishingEarnLevel"], 2);
  EXPECT_EQ(d[1]["boostersUnlocked"], json::array({"FishingRod1", "FishingRod2"}));
  EXPECT_EQ(d[1]["prefs"]["NewBooster"], "-FishingRod2");

  EconomySession again;
  EXPECT_EQ(again.Run("frames 1\nadd-gold 1000000\npress boosterBtn\nframes 1\npress buyFishingRod2\npress buyFishingRod2\n"), 3)
      << "a bought row has no button to press twice";
  EXPECT_NE(again.err.find("line 6"), std::string::npos) << again.err;
  EXPECT_EQ(again.Run("add-gold lots\n"), 3);
}

TEST(EconomyDriver, StartRepairsBoosterLevelsAgainstTheShippedLadders) {
  PlayerData broken;
  broken.fishingEarnLevel = 9;
  broken.discountShopLevel = 3;
  broken.boostersUnlocked = {"FishingRod1", "ShopCoupon1", "FishingRod2"};
  EconomySession s(broken);
  ASSERT_EQ(s.Run("dump\n"), 0) << s.err;
  json d = s.Dumps().at(0);
  EXPECT_EQ(d["fishingEarnLevel"], 2) << "two of the seven rods are owned";
  EXPECT_EQ(d["discountShopLevel"], 3) << "a level of 7 or below is left alone";
  PlayerData saved;
  std::string error;
  ASSERT_TRUE(FromJsonText(s.SavedPlayer(), saved, error)) << error;
  EXPECT_EQ(saved.fishingEarnLevel, 2) << "saved at once";

  PlayerData fine = broken;
  fine.fishingEarnLevel = 7;
  EconomySession t(fine);
  const std::string before = t.SavedPlayer();
  ASSERT_EQ(t.Run("dump\n"), 0) << t.err;
  EXPECT_EQ(t.Dumps().at(0)["fishingEarnLevel"], 7);
  EXPECT_EQ(t.SavedPlayer(), before) << "nothing to repair, nothing saved";
}
