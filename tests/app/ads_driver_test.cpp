// Driver sessions of the outside services: a first start without network or
// settings, the ads test modes and their dump, the sponsor break through the
// mediation, and a merge's analytics record.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/driver.h"
#include "driver_session.h"
#include "engine/core/log.h"
#include "app/game.h"
#include "engine/engine.h"
#include "game/ads/my_money.h"
#include "game/ads/remote_setting_variables.h"
#include "../engine/test_engine.h"

using namespace purrlox;

namespace {
struct AdsSession : testing_support::DriverSession {
  AdsSession() : DriverSession("ads-driver") {}
  int Run(const std::string& script, std::vector<std::string> overrides = {}) {
    // Replaces the overrides of the run before, so a call without the argument clears them.
    serviceOverrides = std::move(overrides);
    return DriverSession::Run(script);
  }
  // Parses the record file one JSON object per line. A file that can't be opened gives an empty
  // list, while a malformed line makes parse throw and fails the test.
  std::vector<nlohmann::json> Analytics() const {
    std::ifstream in(dir / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
};
}  // namespace

TEST(AdsDriver, AFirstStartWithoutNetworkOrSettingsHasTheDefaultsAndTheSponsorBreak) {
  AdsSession s;
  engine::LogCapture log;
  ASSERT_EQ(s.Run("wait 2\ndump\n"), 0) << s.err;
  auto j = s.LastDump();
  EXPECT_EQ(j["remote"], nlohmann::json::parse(R"({"admob_order":3,"unity_order":2,"ironsrc_order":4,"cb_order":4,
      "free_upgrade_times":30,"level_unlock_girlx5":13,"level_unlock_mouse":11})"));
  EXPECT_EQ(j["ads"], nlohmann::json::parse(R"({"A":false,"B":true,"C":false,"D":false})"));
  EXPECT_TRUE(std::filesystem::exists(s.dir / "services.json"));
  EXPECT_TRUE(log.Has("admob_order : 3")) << "the completed fetch applied the values";
}

TEST(AdsDriver, AdsModesLastForTheScriptAndBadArgumentsStopIt) {
  AdsSession s;
  ASSERT_EQ(s.Run("frames 1\nads A ready\nads B empty\nads C skip\nads D fail\nwait 0.5\ndump\n"), 0) << s.err;
  // The dump shows true for ready, skip and fail alike and false for empty, so it doesn't tell how
  // a shown ad would end. Three of the four values differ from the defaults checked in the first
  // test.
  EXPECT_EQ(s.LastDump()["ads"], nlohmann::json::parse(R"({"A":true,"B":false,"C":true,"D":true})"));
  // An unknown letter, a missing mode and an unknown mode. Each gets its own session, since the
  // script stops at the bad line with exit code 3.
  for (const char* bad : {"ads E ready\n", "ads A\n", "ads A maybe\n"}) {
    AdsSession b;
    EXPECT_EQ(b.Run(bad), 3) << bad;
    EXPECT_NE(b.err.find("line 1"), std::string::npos);
  }
}

TEST(AdsDriver, ARemoteFileSetsTheOrdersAndTheSponsorBreakRewardsAfterFiveSeconds) {
  std::filesystem::path dir = testing_support::FreshDir("ads-game");
  {
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the game is built and starts reading it. The order 1 differs from the default 2,
    // which lets the loop below notice the fetch.
    std::ofstream(dir / "remote.json") << R"({"unity_order": 1, "cb_order": 4})";
    Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.contentDir = PURRLOX_CONTENT_DIR;
    o.now = "2026-03-10T12:00:00";
    o.serviceOverrides = {"remoteConfig.source=" + (dir / "remote.json").string()};
    Game game(o);
    // The file is read on a worker thread; headless frames may outrun it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (RemoteSettingVariables::unity_order != 1 && std::chrono::steady_clock::now() < end) game.Step();
    EXPECT_EQ(RemoteSettingVariables::unity_order, 1);
    EXPECT_EQ(RemoteSettingVariables::admob_order, 3) << "a key the file lacks takes its default";
    auto* money = game.engine().scene.FindObjectOfType<MyMoney>();
    ASSERT_NE(money, nullptr);
    // Collects every callback, so the final comparison with a single true also catches a second
    // call or a failed one.
    std::vector<bool> results;
    ASSERT_TRUE(money->ShowRewardAds([&](bool ok) { results.push_back(ok); }));
    // 4.5 seconds stay short of the five-second break; the next second takes the total to 5.5 and
    // past its end.
    game.RunFor(4.5);
    EXPECT_TRUE(results.empty()) << "the break lasts five seconds of game time";
    game.RunFor(1);
    EXPECT_EQ(results, std::vector<bool>{true});
    // Read while the game is still alive, so the file can't come from a write at shutdown.
    std::ifstream in(dir / "remote_config.json");
    EXPECT_TRUE(in.good()) << "fetched values are kept for the next start";
  }
  // The block above has already destroyed the game and closed the stream, so nothing there still
  // uses the folder.
  std::filesystem::remove_all(dir);
}

TEST(AdsDriver, AMergeIntoANewHighestLevelIsRecordedByEachAnalyticsService) {
  AdsSession s;
  // Two level-1 cats merge into a level-2 one, which raises the highest cat to 2 and gives the
  // record name UNLOCK_C2. The one-second wait leaves time for the merge animation before the
  // dump.
  ASSERT_EQ(s.Run("set-pref Tutorial_2 1\nspawn 0 1\nspawn 1 1\ndrag 0 1\nwait 1\ndump\n"), 0) << s.err;
  ASSERT_EQ(s.LastDump()["highestCat"], 2);
  // A set ignores repeats: this checks which services recorded the unlock, not how often.
  std::set<std::string> services;
  for (const auto& line : s.Analytics())
    if (line["name"] == "UNLOCK_C2") services.insert(line["service"].get<std::string>());
  EXPECT_EQ(services, (std::set<std::string>{"socialEvents", "appAnalytics", "gameAnalytics"}));
}

TEST(AdsDriver, AModeSetBeforeTheKitsStartAppliesAtOnce) {
  AdsSession s;
  // The mode comes before the first frames command here, unlike in the script above that runs a
  // frame first. C is false by default, so true in the dump comes from the early mode.
  ASSERT_EQ(s.Run("ads C ready\nframes 3\ndump\n"), 0) << s.err;
  EXPECT_EQ(s.LastDump()["ads"]["C"], true);
}
