// The offers through the real game and driver: leaving, coming back after half an
// hour and taking the plain amount; restarting later and doubling it for the
// sponsor break; restarting again and tripling it for gems; a clock set back; and
// the x2 offer opened by the main screen's button.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/driver.h"
#include "driver_session.h"
#include "game/persistence/player_data.h"

using namespace purrlox;
using nlohmann::json;

namespace {
struct OffersSession : testing_support::DriverSession {
  OffersSession() : DriverSession("offers") {
    dt = 0.125f;
    PlayerData player;
    player.spotsUnlocked = std::vector<int>{12, 13};
    player.Gem = 12;
    player.level = 3;  // the speed x2 button shows from level 3
    SeedPlayer(player);
  }
  // Runs `script` in a game started at `now`.
  int RunAt(const std::string& now, const std::string& script) {
    Options o = MakeOptions();
    o.now = now;
    std::istringstream in(script);
    std::ostringstream so, se;
    int rc = RunHeadless(o, in, so, se);
    out = so.str();
    err = se.str();
    return rc;
  }
};

bool PopupShown(const json& dump, const std::string& name) {
  for (const auto& p : dump["popups"])
    if (p == name) return true;
  return false;
}
}  // namespace

TEST(OffersDriver, LeaveComeBackAndTakeEachOptionAcrossRestarts) {
  OffersSession s;
  // Leave for half an hour with the game running in the background, then collect plain.
  ASSERT_EQ(s.RunAt("2026-03-10T12:00:00",
                    "frames 2\nspawn 12 6\nwait 1\nfocus lost\nclock +1800\nfocus gained\nwait 4\ndump\n"
                    "press exitButton\nwait 1\ndump\nfocus lost\ndump\n"),
            0)
      << s.err;
  auto d = s.Dumps();
  ASSERT_EQ(d.size(), 3u);
  ASSERT_TRUE(PopupShown(d[0], "offLineGoldPopup"));
  const double plain = d[0]["offline"]["value"];
  EXPECT_GT(plain, 0);
  // 1800 s on the clock, plus the seconds the frames before and after it ran
  // (the first frame runs before the script's first line).
  const double firstAway = d[0]["offline"]["away"];
  EXPECT_EQ(firstAway, 1802);
  EXPECT_EQ(d[0]["offline"]["capped"], false);
  EXPECT_DOUBLE_EQ(d[1]["gold"].get<double>(), d[0]["gold"].get<double>() + plain);
  EXPECT_TRUE(d[1]["offline"].is_null());
  const std::string leftAt = d[2]["prefs"]["OfflineTime"];
  EXPECT_EQ(leftAt.substr(0, 16), "2026-03-10T12:30") << "the collect moved the moment to this leave";

  // Start two hours later: the cat was saved, the video doubles the amount.
  ASSERT_EQ(s.RunAt("2026-03-10T14:30:00", "wait 2\ndump\npress x2Btn\nwait 7\ndump\nfocus lost\n"), 0) << s.err;
  d = s.Dumps();
  ASSERT_EQ(d.size(), 2u);
  ASSERT_TRUE(PopupShown(d[0], "offLineGoldPopup"));
  const double second = d[0]["offline"]["value"];
  EXPECT_NEAR(second, plain * (d[0]["offline"]["away"].get<double>() / firstAway), 1e-6 * second);
  EXPECT_DOUBLE_EQ(d[1]["gold"].get<double>(), d[0]["gold"].get<double>() + 2 * second);
  EXPECT_FALSE(PopupShown(d[1], "offLineGoldPopup"));

  // And a day later the gems triple it.
  ASSERT_EQ(s.RunAt("2026-03-11T14:30:00", "wait 2\ndump\npress x3Btn\nwait 2\ndump\n"), 0) << s.err;
  d = s.Dumps();
  ASSERT_EQ(d.size(), 2u);
  const double third = d[0]["offline"]["value"];
  EXPECT_DOUBLE_EQ(d[1]["gold"].get<double>(), d[0]["gold"].get<double>() + 3 * third);
  EXPECT_EQ(d[1]["gems"], 7);
}

TEST(OffersDriver, AClockSetBackLosesNoLaterAbsence) {
  OffersSession s;
  ASSERT_EQ(s.RunAt("2026-03-10T12:00:00", "frames 2\nspawn 12 4\nfocus lost\n"), 0) << s.err;
  // The device clock went back a day: nothing is paid and the moment is re-anchored,
  // so leaving for ten minutes afterwards pays those ten minutes.
  ASSERT_EQ(s.RunAt("2026-03-09T12:00:00",
                    "wait 2\ndump\nfocus lost\nclock +600\nfocus gained\nwait 2\ndump\n"),
            0)
      << s.err;
  auto d = s.Dumps();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_FALSE(PopupShown(d[0], "offLineGoldPopup"));
  ASSERT_TRUE(PopupShown(d[1], "offLineGoldPopup"));
  EXPECT_NEAR(d[1]["offline"]["away"].get<double>(), 602, 2);
}

TEST(OffersDriver, TheMainScreenOpensTheBoostOffers) {
  OffersSession s;
  ASSERT_EQ(s.Run("frames 2\npress speedX2Btn\nwait 0.5\ndump\npress gemButton\nwait 0.5\ndump\n"
                  "press closeX2Btn\nwait 0.5\ndump\n"
                  // the x2 confirmation covers the main screen until it is closed
                  "close-popups\npress x5Btn\nwait 0.5\ndump\n"),
            0)
      << s.err;
  auto d = s.Dumps();
  ASSERT_EQ(d.size(), 4u);
  EXPECT_TRUE(PopupShown(d[0], "x2NotE"));
  EXPECT_EQ(d[1]["gems"], 9);
  EXPECT_NEAR(d[1]["x2"]["left"].get<double>(), 150, 1);
  EXPECT_FALSE(PopupShown(d[2], "x2NotE"));
  EXPECT_TRUE(PopupShown(d[2], "x2SuccessPopup"));
  EXPECT_TRUE(PopupShown(d[3], "x5Popup"));
}
