// The first-login choice between the cloud copy and the local save, played through
// the driver on the local account services with a seeded cloud.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "driver_session.h"
#include "engine/engine.h"
#include "game/persistence/mission_data.h"
#include "game/persistence/spot_data.h"
#include "game/social/play_fab_login.h"

namespace {

using testing_support::DriverSession;
using Json = nlohmann::json;

// A device that has an account key, a local profile named `name`, a local save of
// `localLevel` and a cloud copy of `cloudLevel` (without its mission record when `missions` is false).
void Seed(DriverSession& d, int localLevel, int cloudLevel, bool missions, const std::string& name) {
  purrlox::PlayerData local;
  local.level = localLevel;
  d.SeedPlayer(local);
  // The user id must match the "u1" entry of local_cloud.json below, or the login would find no
  // copy. The secret is 64 characters long.
  std::ofstream(d.dir / "account.json") << R"({"userId": "u1", "secret": ")" << std::string(64, 'c') << "\"}";
  std::ofstream(d.dir / "local_social.json") << Json{{"name", name}, {"avatar", "cat:5"}}.dump();
  purrlox::PlayerData cloud;
  cloud.level = cloudLevel;
  cloud.Gem = 42;
  purrlox::SpotDataSave spots;
  // Each entry is cat level, spot id and egg flag: a level-7 cat on spot 0 and a level-3 egg on
  // spot 2.
  spots.list = {{7, 0, false}, {3, 2, true}};
  // The records are JSON texts held as strings inside the outer JSON, so they are encoded twice
  // when the file is written.
  Json data{{"PData", purrlox::ToJsonText(cloud)}, {"SlotData", purrlox::ToJsonText(spots)}};
  if (missions) data["MissionData"] = purrlox::ToJsonText(purrlox::MissionDataList{});
  std::ofstream(d.dir / "local_cloud.json") << Json{{"u1", {{"playFabId", "p1"}, {"version", 4}, {"data", data}}}}.dump();
}

// Shared opening of the login scripts. Its dump is always entry 0 of Dumps(), so whatever a test
// appends is counted from entry 1.
const char* kLogIn = "wait 1\npress fbMainGameButton\nframes 5\ndump\n";

TEST(CloudChoiceTest, TheLowerOrEqualSaveNeedsTheAreYouSureCheck) {
  struct Case {
    const char* what;
    int localLevel, cloudLevel;
    const char* choice;
    bool asks;  // the are-you-sure popup comes before anything happens
  };
  // The check is expected whenever the chosen save's level is not above the other's. With local 2
  // and cloud 6, keeping the local save asks and taking the cloud doesn't; at 3 and 3 both choices
  // ask.
  const Case cases[] = {
      {"equal levels, cloud chosen", 3, 3, "changeDataYesBtn", true},
      {"equal levels, local chosen", 3, 3, "changeDataNoBtn", true},
      {"cloud higher, cloud chosen", 2, 6, "changeDataYesBtn", false},
      {"cloud higher, local chosen", 2, 6, "changeDataNoBtn", true},
      {"local higher, local chosen", 6, 2, "changeDataNoBtn", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DriverSession d("cloud-choice");
    Seed(d, c.localLevel, c.cloudLevel, true, "Mia");
    ASSERT_EQ(d.Run(std::string(kLogIn) + "press " + c.choice + "\nframes 2\ndump\n"), 0) << d.err;
    const auto dumps = d.Dumps();
    EXPECT_EQ(dumps[0]["popups"], Json::array({"changeDataPopup"}));
    // Open popups list top first: the check opened over the choice.
    EXPECT_EQ(dumps[1]["popups"], c.asks ? Json::array({"doubleCheckPopup", "changeDataPopup"}) : Json::array());
  }
}

TEST(CloudChoiceTest, TakingTheCloudCopyRestoresItAfterTheNotification) {
  DriverSession d("cloud-take");
  Seed(d, 2, 6, true, "Mia");
  // Four outputs: the login dump, the texts right after the press, a dump at 1.5 seconds and one
  // after 2.5 seconds. The last two lie on either side of the notification's 2 seconds.
  ASSERT_EQ(d.Run(std::string(kLogIn) + "press changeDataYesBtn\ntexts\nwait 1.5\ndump\nwait 1\nframes 5\ndump\n"), 0)
      << d.err;
  const auto dumps = d.Dumps();
  bool greeted = false;
  for (const auto& t : dumps[1])
    if (t["name"] == "notifyText") greeted = t["text"] == "Congratulations, Mia, your progress has been successfully saved.";
  EXPECT_TRUE(greeted) << dumps[1].dump();
  EXPECT_EQ(dumps[2]["level"], 2);  // not before the notification's 2 seconds
  const Json restored = dumps[3];
  EXPECT_EQ(restored["level"], 6);
  EXPECT_EQ(restored["gems"], 42);
  EXPECT_EQ(restored["spots"][0]["cat"]["level"], 7);
  EXPECT_EQ(restored["spots"][2]["cat"]["egg"], true);
  // Seed sets no highest cat in the cloud profile; 7 is the level of the best cat on the seeded
  // board.
  EXPECT_EQ(restored["highestCat"], 7);
  // Seed writes no tutorial settings either, so these two follow from the restored progress, level
  // 6 with a level-7 cat.
  EXPECT_EQ(restored["prefs"]["RoomTutorial"], 1);
  EXPECT_EQ(restored["prefs"]["MissionTutorial"], 1);
}

TEST(CloudChoiceTest, KeepingTheLocalSaveUploadsItOverTheCloudCopy) {
  DriverSession d("cloud-keep");
  Seed(d, 6, 2, true, "Mia");
  // Local level 6 is above cloud level 2, so the press acts at once and no second popup needs an
  // answer.
  ASSERT_EQ(d.Run(std::string(kLogIn) + "press changeDataNoBtn\nframes 3\ndump\n"), 0) << d.err;
  EXPECT_EQ(d.LastDump()["accounts"]["lastUpload"], "saved");
  EXPECT_EQ(d.LastDump()["level"], 6);
  const Json cloud = Json::parse(d.File("local_cloud.json"));
  // The seeded copy has version 4, and one accepted upload raises it by one.
  EXPECT_EQ(cloud["u1"]["version"], 5);
  // PData is a string of JSON text, so the level is looked for as text instead of by key.
  EXPECT_NE(cloud["u1"]["data"]["PData"].get<std::string>().find("\"level\":6"), std::string::npos);
}

TEST(CloudChoiceTest, ACloudCopyWithoutMissionsIsNoSave) {
  DriverSession d("cloud-partial");
  // Cloud level 6 against local 2 would normally open the choice, so the missing mission record
  // alone accounts for the empty popup list.
  Seed(d, 2, 6, false, "Mia");
  ASSERT_EQ(d.Run(std::string(kLogIn) + "frames 3\ndump\n"), 0) << d.err;
  const Json last = d.LastDump();
  EXPECT_EQ(d.Dumps()[0]["popups"], Json::array());
  // The seeded cloud copy has 42 gems, so 10 shows that it was not applied. The local save is
  // uploaded without a question instead.
  EXPECT_EQ(last["gems"], 10);
  EXPECT_EQ(last["level"], 2);
  EXPECT_EQ(last["accounts"]["lastUpload"], "saved");
}

TEST(CloudChoiceTest, WithoutANameTheChoiceGreetsTheCollector) {
  DriverSession d("cloud-noname");
  Seed(d, 2, 6, true, "");
  // The texts are taken twice because the choice's wording has to be read before the press and the
  // notification after it.
  ASSERT_EQ(d.Run(std::string(kLogIn) + "texts\npress changeDataYesBtn\ntexts\n"), 0) << d.err;
  const auto dumps = d.Dumps();
  std::string content, notice;
  for (const auto& t : dumps[1])
    if (t["name"] == "changeDataPopupText") content = t["text"];
  for (const auto& t : dumps[2])
    if (t["name"] == "notifyText") notice = t["text"];
  // rfind with position 0 can match only at the start, so this is a prefix test and the rest of
  // the wording is left open.
  EXPECT_EQ(content.rfind("Raru darivuded, you already had", 0), 0u) << content;
  // With an empty name the greeting drops "Congratulations" along with the name, leaving no stray
  // comma.
  EXPECT_EQ(notice, "your progress has been successfully saved.");
}

TEST(CloudChoiceTest, FindTutorialFinishesTheStepsTheProgressHasPassed) {
  struct Case {
    int level, highestCat;
    std::vector<std::string> finished;
  };
  // Level and highest cat count separately: level 2 with cat 5 finishes three steps, while level 1
  // with cat 6 finishes two others. The last row, level 5 with cat 9, finishes all seven.
  const Case cases[] = {
      {1, 5, {}},
      {2, 5, {"Tutorial_1", "Tutorial_2", "ShopTutorial"}},
      {1, 6, {"Tutorial_3", "RoomTutorial"}},
      {5, 9, {"Tutorial_1", "Tutorial_2", "Tutorial_3", "RoomTutorial", "ShopTutorial", "X2Tutorial", "MissionTutorial"}},
  };
  // Every key is checked in each case, so a step finished too early fails the test just like one
  // left out.
  const std::vector<std::string> all = {"Tutorial_1", "Tutorial_2", "Tutorial_3", "RoomTutorial",
                                        "ShopTutorial", "X2Tutorial", "MissionTutorial"};
  for (const Case& c : cases) {
    // A new engine for each case keeps the settings written by one row from satisfying the next.
    testing_support::TestEngine e;
    purrlox::PlayFabLogin::FindTutorial(*e, c.level, c.highestCat);
    for (const std::string& key : all) {
      const bool expected = std::find(c.finished.begin(), c.finished.end(), key) != c.finished.end();
      EXPECT_EQ(e->settings.GetInt(key), expected ? 1 : 0) << key << " at level " << c.level << ", cat " << c.highestCat;
    }
  }
}

}  // namespace
