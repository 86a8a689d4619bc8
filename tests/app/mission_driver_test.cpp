// Missions through the real game and driver: a merge counts, the badge shows, the
// claim button pays, and after a restart the claimed mission stays claimed (from
// its file and in its backup) and cannot be claimed again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "driver_session.h"

using nlohmann::json;

namespace {
// The result is a reference into `dump`, so the dump must outlive it. An id that is not there
// records a test failure and yields a null json, which is static so that the reference stays valid
// after the return.
const json& MissionOf(const json& dump, const std::string& id) {
  for (const auto& m : dump["missions"])
    if (m["id"] == id) return m;
  static const json none;
  ADD_FAILURE() << "no mission " << id;
  return none;
}
}  // namespace

TEST(MissionDriver, PlayClaimRestartAndTheClaimStays) {
  testing_support::DriverSession s("missions");
  // An eighth of a second is exact in binary, so adding up such steps brings in no rounding.
  s.dt = 0.125f;
  purrlox::PlayerData player;
  player.level = 5;  // the mission button shows from level 5
  s.SeedPlayer(player);
  // Two level 4 cats merge into one of level 5, which is what cat_5 waits for. The first dump
  // comes before the claim and the second after it, so the two can be compared.
  ASSERT_EQ(s.Run("frames 2\n"
                  "spawn 0 4\n"
                  "spawn 1 4\n"
                  "wait 1\n"
                  "drag 0 1\n"
                  "wait 2\n"
                  "dump\n"
                  "close-popups\n"  // the new cat's popup covers the main screen
                  "press missionBtn\n"
                  "wait 0.5\n"
                  "press claimButton_cat_5\n"
                  "dump\n"
                  "quit\n"),
            0)
      << s.err;
  auto dumps = s.Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  const json& merged = dumps[0];
  // Comparing the whole object also fails on a missing or extra field. One merge gives progress 1
  // of 1: done, but not claimed until the button is pressed.
  EXPECT_EQ(MissionOf(merged, "cat_5"), (json{{"id", "cat_5"}, {"kind", "CreatedCatMission"}, {"daily", false},
                                              {"progress", 1}, {"target", 1}, {"done", true}, {"claimed", false}}));
  EXPECT_EQ(MissionOf(merged, "daily_merge_30")["progress"], 1);
  EXPECT_EQ(MissionOf(merged, "daily_merge_30")["daily"], true);
  EXPECT_EQ(MissionOf(merged, "merge_10")["progress"], 1);
  EXPECT_EQ(MissionOf(merged, "collect_10")["progress"], 0);
  EXPECT_EQ(merged["missionBadge"], true);
  const json& claimed = dumps[1];
  EXPECT_EQ(MissionOf(claimed, "cat_5")["claimed"], true);
  EXPECT_EQ(claimed["gems"], merged["gems"].get<int>() + 1) << "an achievement pays one gem";
  EXPECT_NE(std::find(claimed["popups"].begin(), claimed["popups"].end(), "MissionPopup"), claimed["popups"].end());
  EXPECT_NE(s.File("DataGame/MissionData.json").find("\"missionID\":\"cat_5\",\"process\":1,\"isClaimed\":true"),
            std::string::npos)
      << s.File("DataGame/MissionData.json");

  // The second run uses the same session's data. Its dump stands before the press, because the
  // script fails there with status 3 and would print nothing later.
  ASSERT_EQ(s.Run("frames 2\n"
                  "dump\n"
                  "press missionBtn\n"
                  "wait 0.5\n"
                  "press claimButton_cat_5\n"),
            3)
      << "a claimed mission shows no claim button";
  const json restarted = s.LastDump();
  EXPECT_EQ(MissionOf(restarted, "cat_5")["claimed"], true);
  EXPECT_EQ(MissionOf(restarted, "merge_10")["progress"], 1);
  EXPECT_EQ(restarted["gems"], claimed["gems"]);
  const std::string backup = restarted["prefs"]["BACK_UP_MISSION"];
  EXPECT_NE(backup.find("\"missionID\":\"cat_5\",\"process\":1,\"isClaimed\":true"), std::string::npos) << backup;
  // Status 3 alone does not say which line failed; the button's name in the error does.
  EXPECT_NE(s.err.find("claimButton_cat_5"), std::string::npos) << s.err;
}
