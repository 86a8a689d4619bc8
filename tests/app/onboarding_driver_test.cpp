// The first minutes of a new player, driven through the real driver: the story,
// the core tutorial by doing only what the hand asks, the save that follows, and
// starting over after quitting (or being stopped) before the tutorial was done.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/driver.h"
#include "app/game.h"
#include "engine/engine.h"
#include "../engine/test_engine.h"

namespace {
using nlohmann::json;
namespace fs = std::filesystem;
using purrlox::Game;
using purrlox::ScriptDriver;

// One run of the game in a data folder, played a command at a time like a program on `--script -`.
struct GameRun {
  std::ostringstream out, err;
  std::unique_ptr<Game> game;
  std::unique_ptr<ScriptDriver> driver;
  int line = 0;

  explicit GameRun(const fs::path& dir) {
    purrlox::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.contentDir = PURRLOX_CONTENT_DIR;
    o.now = "2026-03-10T12:00:00";
    game = std::make_unique<Game>(o);
    driver = std::make_unique<ScriptDriver>(*game, out, err);
    Do("frames 1");
  }
  void Do(const std::string& command) { ASSERT_TRUE(driver->RunLine(command, ++line)) << command << "\n" << err.str(); }
  json Dump() {
    out.str("");
    Do("dump");
    return json::parse(out.str());
  }
  // Does what the hand asks once; false when there is nothing to do.
  bool Follow(const json& expects) {
    if (expects.contains("press")) {
      Do("press " + expects["press"].get<std::string>());
    } else if (expects.contains("tap")) {
      Do("tap " + expects["tap"].get<std::string>());
    } else if (expects.contains("drag")) {
      Do("drag " + expects["drag"][0].get<std::string>().substr(4) + " " + expects["drag"][1].get<std::string>().substr(4));
    } else if (expects.contains("wait")) {
      Do("wait 0.25");
    } else {
      return false;
    }
    return true;
  }
  // Follows the hand until `until` holds for the dump (or 3 minutes of game time pass).
  template <typename Pred>
  json PlayUntil(Pred until) {
    json d = Dump();
    while (!until(d) && d["time"].get<double>() < 180) {
      if (!Follow(d["tutorial"]["expects"])) break;
      d = Dump();
    }
    return d;
  }
};

bool FreePlay(const json& d) { return d["tutorial"]["stage"] == "done"; }
const json* CatOn(const json& d, int spot) {
  for (const auto& s : d["spots"])
    if (s["id"] == spot && !s["cat"].is_null()) return &s["cat"];
  return nullptr;
}
int Cats(const json& d) {
  int n = 0;
  for (const auto& s : d["spots"]) n += !s["cat"].is_null();
  return n;
}

class OnboardingDriver : public ::testing::Test {
 protected:
  fs::path dir = testing_support::FreshDir("onboarding");
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(OnboardingDriver, NewPlayerFollowingTheHandReachesFreePlayAndKeepsTheBoard) {
  double freshGold = 0;
  {
    GameRun run(dir);
    json first = run.Dump();
    freshGold = first["gold"].get<double>();
    EXPECT_EQ(first["tutorial"]["stage"], 0);
    EXPECT_EQ(first["story"]["id"], 1);
    EXPECT_EQ(first["story"]["page"], 0);
    EXPECT_EQ(first["tutorial"]["expects"], json({{"wait", true}})) << "taps are ignored for the first second";

    // The story's pages, then every step the hand shows, in order.
    std::vector<std::string> steps;
    json d = run.PlayUntil([&](const json& x) {
      const std::string step = x["tutorial"]["step"];
      if (steps.empty() || steps.back() != step) steps.push_back(step);
      return FreePlay(x);
    });
    ASSERT_TRUE(FreePlay(d)) << d.dump();
    EXPECT_LT(d["time"].get<double>(), 180);
    EXPECT_EQ(steps, (std::vector<std::string>{"StoryLine1", "TutorialLayer0", "TutorialLayer1", "TutorialLayer2",
                                               "TutorialLayer3", "TutorialLayer4", "TutorialLayer5", "TutorialLayer6",
                                               "TutorialLayer0", "TutorialLayer1", "TutorialCollectCoin", ""}));
    EXPECT_EQ(d["prefs"]["Tutorial_1"], 1);
    EXPECT_EQ(d["prefs"]["Tutorial_2"], 1);
    EXPECT_EQ(d["prefs"]["FirstBuy"], 2) << "both quick buys were the free ones";
    ASSERT_NE(CatOn(d, 12), nullptr);
    EXPECT_EQ((*CatOn(d, 12))["level"], 2);
    EXPECT_TRUE(d["spots"][12]["shown"] && d["spots"][13]["shown"]) << "the merge and the first fishing opened 12 and 13";
    EXPECT_GT(d["gold"].get<double>(), freshGold) << "the basket paid";
    EXPECT_TRUE(fs::exists(dir / "DataGame/SpotData.json")) << "the game saves as soon as the tutorial is done";
    run.Do("quit");
  }
  GameRun again(dir);
  json d = again.Dump();
  EXPECT_TRUE(FreePlay(d));
  EXPECT_FALSE(d.contains("story"));
  ASSERT_NE(CatOn(d, 12), nullptr) << d.dump();
  EXPECT_EQ((*CatOn(d, 12))["level"], 2);
  EXPECT_EQ(Cats(d), 1);
}

// Quitting, or being stopped, before the core tutorial is done starts the game over.
TEST_F(OnboardingDriver, LeavingBeforeTheCoreTutorialStartsOverWithTheStory) {
  struct Case {
    const char* name;
    std::function<bool(const json&)> stopAt;
    bool quit;
  };
  const Case cases[] = {
      {"quit in tutorial 1", [](const json& d) { return d["tutorial"]["step"] == "TutorialLayer5"; }, true},
      {"quit in tutorial 2", [](const json& d) { return d["tutorial"]["stage"] == 2; }, true},
      {"stopped in tutorial 1", [](const json& d) { return d["tutorial"]["step"] == "TutorialLayer4"; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    double freshGold = 0;
    {
      GameRun run(dir);
      freshGold = run.Dump()["gold"].get<double>();
      json d = run.PlayUntil(c.stopAt);
      ASSERT_TRUE(c.stopAt(d)) << d.dump();
      if (c.quit) run.Do("quit");
    }
    GameRun again(dir);
    again.Do("wait 1.2");
    json d = again.Dump();
    EXPECT_EQ(d["story"]["id"], 1);
    EXPECT_EQ(Cats(d), 0);
    EXPECT_EQ(d["gold"].get<double>(), freshGold);
    EXPECT_FALSE(d["prefs"].contains("FirstBuy"));
    EXPECT_FALSE(d["prefs"].contains("HighestLevelCat"));
    EXPECT_FALSE(d["prefs"].contains("Tutorial_1"));
    // And the tutorial works again from the start: the first egg is free.
    d = again.PlayUntil([](const json& x) { return x["tutorial"]["step"] == "TutorialLayer1"; });
    EXPECT_EQ(d["prefs"]["FirstBuy"], 1);
  }
}

// A program can drive the game on standard input, reading each dump before its next move.
TEST(OnboardingDriverPipe, ScriptFromStandardInputAnswersEachDumpAtOnce) {
  fs::path dir = testing_support::FreshDir("stdin");
  int toGame[2], fromGame[2];
  ASSERT_EQ(pipe(toGame), 0);
  ASSERT_EQ(pipe(fromGame), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(toGame[0], 0);
    dup2(fromGame[1], 1);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 2);
    close(toGame[1]);
    close(fromGame[0]);
    execl(PURRLOX_BINARY, PURRLOX_BINARY, "--headless", "--data-dir", dir.c_str(), "--script", "-", nullptr);
    _exit(127);
  }
  close(toGame[0]);
  close(fromGame[1]);
  auto send = [&](const std::string& s) { ASSERT_EQ(write(toGame[1], s.data(), s.size()), (ssize_t)s.size()); };
  auto readLine = [&]() {
    std::string line;
    char ch;
    pollfd p{fromGame[0], POLLIN, 0};
    while (poll(&p, 1, 20000) > 0 && read(fromGame[0], &ch, 1) == 1 && ch != '\n') line += ch;
    return line;
  };
  // The pipe stays open: the answer must come before the script ends.
  send("frames 2\ndump\n");
  json first = json::parse(readLine(), nullptr, false);
  ASSERT_FALSE(first.is_discarded());
  EXPECT_EQ(first["tutorial"]["stage"], 0);
  send("wait 1.1\npress storyTapArea\ndump\n");
  json second = json::parse(readLine(), nullptr, false);
  ASSERT_FALSE(second.is_discarded());
  EXPECT_EQ(second["story"]["page"], 1);
  send("quit\n");
  close(toGame[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  close(fromGame[0]);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  fs::remove_all(dir);
}

}  // namespace
