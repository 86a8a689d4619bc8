// The headless driver's own rules: output, exit statuses, save points through scripts.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/cli.h"
#include "app/driver.h"
#include "app/options.h"
#include "driver_session.h"
#include "../engine/test_engine.h"

using namespace purrlox;

namespace {
struct Session : testing_support::DriverSession {};
}  // namespace

TEST(Driver, DumpOnAnEmptyFolderShowsTheFreshGame) {
  Session s;
  // The comment and the blank line are accepted and print nothing, so the single newline counted
  // below is the dump's own.
  ASSERT_EQ(s.Run("# a comment\n\ndump\n"), 0) << s.err;
  auto j = s.LastDump();
  EXPECT_EQ(j["gold"], 2000.0);
  EXPECT_EQ(j["level"], 0);
  EXPECT_EQ(j["highestCat"], 1);
  EXPECT_EQ(j["area"], "Yard");
  EXPECT_TRUE(j["prefs"].contains("BACK_UP_PLAYERDATA"));
  EXPECT_EQ(std::count(s.out.begin(), s.out.end(), '\n'), 1) << "nothing else on standard output";
  EXPECT_FALSE(s.File("DataGame/PData.json").empty());
}

TEST(Driver, BadLinesStopWithStatusThreeNamingTheLine) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"dump\nfly away\n", "line 2: unknown command"},
      {"wait soon\n", "line 1"},
      {"focus sideways\n", "line 1"},
      {"set-pref Sound loud\n", "line 1"},
      {"clock 5\n", "line 1"},
      {"wait 86401\n", "line 1: wait is limited to a day"},
      {"frames 5184001\n", "line 1: frames is limited to a day"},
  };
  for (auto& c : cases) {
    Session s;
    EXPECT_EQ(s.Run(c.script), 3) << c.script;
    EXPECT_NE(s.err.find(c.message), std::string::npos) << s.err;
  }
}

TEST(Driver, PrefsTimeAndQuit) {
  Session s;
  ASSERT_EQ(s.Run("set-pref Tutorial_2 1\nset-pref fbName \"Mai Anh\"\nwait 2\nframes 30\nquit\ndump\n"), 0) << s.err;
  // quit ends the script: the dump after it never runs.
  EXPECT_TRUE(s.out.empty());
  // Read from disk after the run has returned, so this shows that quit leaves both values saved.
  // The quotes in the script let the name hold a space.
  engine::SettingsStore prefs(s.dir / "settings.json");
  EXPECT_EQ(prefs.GetInt("Tutorial_2"), 1);
  EXPECT_EQ(prefs.GetString("fbName"), "Mai Anh");
  Session t;
  ASSERT_EQ(t.Run("wait 2\nframes 30\ndump\n"), 0);
  // 2 s plus 30 frames of 1/60 s is 2.5 s; the tolerance is a little over one frame.
  EXPECT_NEAR(t.LastDump()["time"].get<double>(), 2.5, 0.02);
}

TEST(Driver, TheFirstFrameRunsBeforeTheFirstCommand) {
  Session s;
  // All three runs share one folder: this one leaves a level 4 cat on spot 0 for the next two to
  // load.
  ASSERT_EQ(s.Run("set-pref Tutorial_2 1\nspawn 0 4\nquit\n"), 0) << s.err;
  // The saved cat is seated before the first line runs, so its spot is taken...
  EXPECT_EQ(s.Run("spawn 0 5\n"), 3);
  EXPECT_NE(s.err.find("spot 0 is hidden or taken"), std::string::npos) << s.err;
  // ...and a cat spawned elsewhere joins it.
  ASSERT_EQ(s.Run("spawn 1 5\ndump\n"), 0) << s.err;
  auto spots = s.LastDump()["spots"];
  EXPECT_EQ(spots[0]["cat"]["level"], 4);
  EXPECT_EQ(spots[1]["cat"]["level"], 5);
}

TEST(Driver, AnEmptyDataFolderOrAScriptThatIsAFolderIsRefused) {
  {
    const char* argv[] = {"purrlox", "--headless", "--data-dir", ""};
    std::string error;
    EXPECT_FALSE(ParseOptions(4, const_cast<char**>(argv), error));
    EXPECT_EQ(error, "--data-dir needs a folder name");
  }
  Session s;
  const std::string dir = s.dir.string();
  const char* argv[] = {"purrlox", "--headless", "--data-dir", dir.c_str(), "--script", dir.c_str()};
  // Status 2 marks a start that is refused, as opposed to the 3 of a failing script line.
  EXPECT_EQ(RunMain(6, const_cast<char**>(argv)), 2);
}
