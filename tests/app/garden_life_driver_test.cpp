// The garden's life through the driver: the girl offers x5, a mouse is caught
// and its bag collected, an egg drops, all on the default sponsor-break video.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "driver_session.h"
#include "game/config/cat_data_collection.h"

TEST(GardenLifeDriver, TheGirlOffersTheMouseBringsABagAndAnEggDrops) {
  testing_support::DriverSession s("garden-life");
  s.SeedPlayer(purrlox::PlayerData{});
  {
    // The garden reads the highest cat when it starts, before the script's first line.
    engine::SettingsStore prefs(s.dir / "settings.json");
    // Opening the store on the file SeedPlayer wrote keeps its tutorial flag, and Save writes both
    // values back.
    prefs.SetInt("HighestLevelCat", 13);
    ASSERT_TRUE(prefs.Save());
  }
  // One timeline feeds all six dumps: 31.5 s lands in the mouse's last three seconds, and 19 s
  // more passes the 50 s egg drop (50.5 s waited in all). buttonNo closes the catch popup, and the
  // bag is then on the board to be tapped.
  ASSERT_EQ(s.Run("clock +600\n"
                  "wait 31.5\n"
                  "dump\n"
                  "tap Mouse\n"
                  "dump\n"
                  "press buttonNo\n"
                  "dump\n"
                  "tap GoldBag\n"
                  "dump\n"
                  "tap Girl\n"
                  "dump\n"
                  "wait 19\n"
                  "dump\n"),
            0)
      << s.err;
  auto d = s.Dumps();
  ASSERT_EQ(d.size(), 6u);
  EXPECT_EQ(d[0]["girl"], nlohmann::json::parse(R"({"state": "Idle", "offer": true})"));
  EXPECT_EQ(d[0]["visitor"]["kind"], "mouse");
  EXPECT_GT(d[0]["visitor"]["left"].get<double>(), 0);
  EXPECT_LT(d[0]["visitor"]["left"].get<double>(), 3);

  EXPECT_EQ(d[1]["popups"], nlohmann::json::array({"MouseCatchPopup"}));
  EXPECT_EQ(d[1]["visitor"]["kind"], "none");

  EXPECT_EQ(d[2]["popups"], nlohmann::json::array());
  EXPECT_EQ(d[2]["visitor"]["kind"], "bag");
  // Nearly the full 15 s remain because the dump directly follows the button press.
  EXPECT_NEAR(d[2]["visitor"]["left"].get<double>(), 15, 0.1);
  EXPECT_EQ(d[2]["visitor"]["place"], d[0]["visitor"]["place"]) << "the bag lies where the mouse was";

  purrlox::CatGameData best;
  best.level = 13;
  // The bag pays ten times the fishing rate of level 13, the highest cat stored above; `best`
  // needs no more than its level to work out that rate.
  EXPECT_NEAR(d[3]["gold"].get<double>() - d[2]["gold"].get<double>(), 10 * best.GetFishingGoldRate(), 1e-6);
  EXPECT_EQ(d[3]["visitor"]["kind"], "none");
  EXPECT_TRUE(d[3]["visitor"]["place"].is_null());

  EXPECT_EQ(d[4]["girl"], nlohmann::json::parse(R"({"state": "Travel", "offer": false})")) << "she goes back in";

  EXPECT_EQ(d[5]["girl"]["state"], "Rest");
  // The whole object is compared, so an extra key in the cat would fail the test too.
  EXPECT_EQ(d[5]["spots"][0]["cat"], nlohmann::json::parse(R"({"level": 1, "egg": true, "free": true})"))
      << "the egg of the 50 s drop";
}
