// Cloud save sessions of the real game against a real purrlox-cloud process.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/driver.h"
#include "app/game.h"
#include "cloud_server_process.h"
#include "driver_session.h"

namespace {

using testing_support::CloudServerProcess;
using testing_support::DriverSession;

// Signs up with the suggested name and the first cat, then builds a level-2 board
// (as a player past the core tutorial, whose first story no longer covers the board).
const char* kFirstDevice = R"(
set-pref Tutorial_2 1
wait 1
press fbMainGameButton
wait 0.5
press signInConfirmBtn
settle
wait 0.2
settle
spawn 0 9
spawn 1 9
drag 0 1
wait 3
close-popups
spawn 3 8
spawn 4 8
drag 3 4
wait 3
close-popups
spawn 2 3
focus lost
settle
dump
)";

std::vector<std::string> Network(const std::string& url) {
  return {"accounts.backend=network", "accounts.serverUrl=" + url};
}

nlohmann::json Cats(const nlohmann::json& dump) {
  nlohmann::json cats = nlohmann::json::array();
  for (const auto& s : dump["spots"])
    if (!s["cat"].is_null()) cats.push_back({s["id"], s["cat"]["level"]});
  return cats;
}

TEST(CloudDriverTest, SecondDeviceTakesTheCloudCopyAndTheBoardComesBack) {
  DriverSession first("cloud-a");
  CloudServerProcess server(first.dir / "cloud.sqlite");
  ASSERT_GT(server.Port(), 0);
  first.serviceOverrides = Network(server.Url());
  ASSERT_EQ(first.Run(kFirstDevice), 0) << first.err;
  const nlohmann::json played = first.LastDump();
  ASSERT_EQ(played["accounts"]["lastUpload"], "saved") << first.err;
  ASSERT_EQ(played["level"], 2);
  const nlohmann::json board = Cats(played);
  ASSERT_EQ(board.size(), 3u);

  // Another device with the same account key and nothing else.
  DriverSession second("cloud-b");
  std::filesystem::copy_file(first.dir / "account.json", second.dir / "account.json");
  second.serviceOverrides = Network(server.Url());
  ASSERT_EQ(second.Run(R"(
wait 1
press fbMainGameButton
settle
wait 0.2
settle
dump
texts
press changeDataYesBtn
wait 2.5
frames 5
settle
dump
spawn 5 2
focus lost
settle
quit
)"),
            0)
      << second.err;
  const auto dumps = second.Dumps();
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0]["popups"], nlohmann::json::array({"changeDataPopup"}));
  EXPECT_EQ(dumps[0]["accounts"]["fbId"], played["accounts"]["fbId"]);
  bool labelled = false;
  for (const auto& t : dumps[1])
    if (t["name"] == "changeDataYesBtnText") labelled = t["text"] == "Existing Data (lv.2)";
  EXPECT_TRUE(labelled) << dumps[1].dump();
  const nlohmann::json restored = dumps[2];
  EXPECT_EQ(restored["level"], 2);
  EXPECT_EQ(Cats(restored), board);
  EXPECT_EQ(restored["gems"], played["gems"]);
  EXPECT_EQ(restored["prefs"]["Tutorial_2"], 1);
  EXPECT_EQ(restored["popups"], nlohmann::json::array());

  // The restore is what the device keeps: a restart shows the restored board and the cat added after it.
  ASSERT_EQ(second.Run("frames 2\ndump\n"), 0) << second.err;
  nlohmann::json expected = board;
  expected.push_back({5, 2});
  EXPECT_EQ(Cats(second.LastDump()), expected);

  // The first device is now behind the cloud: its upload is refused and it is asked to choose.
  ASSERT_EQ(first.Run("frames 2\nsettle\nfocus lost\nsettle\nwait 0.2\nsettle\ndump\n"), 0) << first.err;
  EXPECT_EQ(first.LastDump()["accounts"]["lastUpload"], "refused");
  EXPECT_EQ(first.LastDump()["popups"], nlohmann::json::array({"changeDataPopup"}));
}

// One session driven line by line, so the test can stop the server in between.
class LiveSession {
 public:
  explicit LiveSession(const purrlox::Options& options) : game(options), driver(game, out, err) {}
  void Run(const std::string& lines) {
    std::istringstream in(lines);
    int n = 0;
    for (std::string line; std::getline(in, line);) ASSERT_TRUE(driver.RunLine(line, ++n)) << err.str();
  }
  nlohmann::json Dump() {
    out.str("");
    Run("dump");
    return nlohmann::json::parse(out.str());
  }
  std::ostringstream out, err;
  purrlox::Game game;
  purrlox::ScriptDriver driver;
};

TEST(CloudDriverTest, ServerKilledDuringAnUploadKeepsLocalDataAndTheNextUploadSucceeds) {
  DriverSession device("cloud-kill");
  const auto db = device.dir / "cloud.sqlite";
  auto server = std::make_unique<CloudServerProcess>(db);
  ASSERT_GT(server->Port(), 0);
  const int port = server->Port();
  device.serviceOverrides = Network(server->Url());
  device.serviceOverrides.push_back("accounts.timeoutSeconds=3");
  auto options = device.MakeOptions();
  LiveSession session(options);
  session.Run("set-pref Tutorial_2 1\nwait 1\npress fbMainGameButton\nwait 0.5\npress signInConfirmBtn\nsettle\nwait 0.2\nsettle");
  ASSERT_EQ(session.Dump()["accounts"]["lastUpload"], "saved");
  const std::int64_t version = session.Dump()["accounts"]["baseVersion"];

  // The upload goes out to a frozen server, which is then killed with it in flight.
  session.Run("spawn 0 4\nspawn 1 4\ndrag 0 1\nwait 1\nset-pref Tutorial_2 1");
  server->Pause();
  session.Run("focus lost\nframes 3");
  server->Kill();
  session.Run("settle");
  nlohmann::json after = session.Dump();
  EXPECT_EQ(after["accounts"]["lastUpload"], "failed");
  EXPECT_EQ(after["accounts"]["baseVersion"], version);
  EXPECT_EQ(Cats(after), nlohmann::json::array({{1, 5}}));
  // The local save point still wrote the board.
  EXPECT_NE(device.File("DataGame/SpotData.json").find("\"catLevel\":5"), std::string::npos);

  // Back on the same port and database: the next focus loss uploads everything again.
  server = std::make_unique<CloudServerProcess>(db, port);
  ASSERT_EQ(server->Port(), port);
  session.Run("focus gained\nwait 1\nfocus lost\nsettle");
  after = session.Dump();
  EXPECT_EQ(after["accounts"]["lastUpload"], "saved") << session.err.str();
  EXPECT_EQ(after["accounts"]["baseVersion"], version + 1);
}

}  // namespace
