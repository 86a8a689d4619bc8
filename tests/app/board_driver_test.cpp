// The board through the real game and driver: pointer drags, drop resolution,
// merges up to the top level, and the saved board across two sessions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/driver.h"
#include "app/game.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/board/cat.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/core/game_events.h"
#include "game/persistence/player_data.h"
#include "../engine/test_engine.h"

using namespace purrlox;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Records the board's events in the order they are raised.
struct Probe {
  std::vector<std::string> seen;
  int finishMergeLevel = 0;
  void Attach(engine::EventBus& bus) {
    bus.Subscribe<MMMoveCatEvent>(this, [this](const MMMoveCatEvent&) { seen.push_back("move"); });
    bus.Subscribe<MMMergeCatEvent>(this, [this](const MMMergeCatEvent&) { seen.push_back("merge"); });
    bus.Subscribe<MMSwapCatEvent>(this, [this](const MMSwapCatEvent&) { seen.push_back("swap"); });
    bus.Subscribe<MMAssignCatToSpotEvent>(this, [this](const MMAssignCatToSpotEvent&) { seen.push_back("assign"); });
    bus.Subscribe<MMFinishMoveCatEvent>(this, [this](const MMFinishMoveCatEvent&) { seen.push_back("finish"); });
    bus.Subscribe<MMUnlockCatEvent>(this, [this](const MMUnlockCatEvent& e) { seen.push_back("unlock" + std::to_string(e.newLevel)); });
    bus.Subscribe<MMFinishMergeCatEvent>(this, [this](const MMFinishMergeCatEvent& e) {
      seen.push_back("merged");
      finishMergeLevel = e.newCat ? e.newCat->level : -1;
    });
  }
  std::string Joined() const {
    std::string s;
    for (auto& e : seen) s += (s.empty() ? "" : " ") + e;
    return s;
  }
};

// One game session in a data folder, driven line by line.
struct Session {
  Probe probe;
  std::ostringstream out, err;
  std::unique_ptr<Game> game;
  std::unique_ptr<ScriptDriver> driver;

  explicit Session(const fs::path& dir) {
    Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.contentDir = PURRLOX_CONTENT_DIR;
    o.now = "2026-03-10T12:00:00";
    game = std::make_unique<Game>(o);
    driver = std::make_unique<ScriptDriver>(*game, out, err);
    probe.Attach(game->engine().events);
  }
  void Run(const std::string& script) {
    std::istringstream in(script);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) ASSERT_TRUE(driver->RunLine(line, ++n)) << err.str();
  }
  json Dump() {
    out.str("");
    Run("dump");
    return json::parse(out.str());
  }
  json SpotCat(int id) {
    json dump = Dump();
    for (auto& s : dump["spots"])
      if (s["id"] == id) return s["cat"];
    return "no such spot";
  }
  SpotManager& Manager() { return *game->engine().scene.FindObjectOfType<SpotManager>(); }
  engine::Vec2 ScreenOfSpot(int id) { return game->WorldToScreen(Manager().FindSpotByID(id)->transform().Position()); }
  engine::Vec2 ScreenOfCat(int id) { return game->WorldToScreen(Manager().FindSpotByID(id)->cat->transform().Position()); }
  void Pointer(engine::PointerPhase phase, engine::Vec2 screen) {
    game->engine().input.QueuePointer(phase, screen);
    game->Step();
  }
};

json Cat(int level, bool egg = false) { return {{"level", level}, {"egg", egg}, {"free", false}}; }

struct BoardDriver : ::testing::Test {
  fs::path dir = testing_support::FreshDir("board");
  ~BoardDriver() override { fs::remove_all(dir); }
};

TEST_F(BoardDriver, DeadZoneAndTapRule) {
  Session s(dir);
  s.Run("set-pref Tutorial_2 1\nframes 2\nspawn 0 4\nwait 0.3");
  float unitsPerPixel = 19.2f / 960;
  engine::Vec2 at = s.ScreenOfCat(0);
  engine::Vec2 inside{at.x + 0.2f / unitsPerPixel, at.y};  // 0.2 units: inside the 0.25 dead zone

  // A quick release near the press is a tap: nothing is raised.
  s.probe.seen.clear();
  s.Pointer(engine::PointerPhase::Down, at);
  s.Pointer(engine::PointerPhase::Up, {at.x + 0.1f / unitsPerPixel, at.y});
  EXPECT_EQ(s.probe.Joined(), "");

  // A long press inside the dead zone never moves the cat; its release sends it home.
  s.Pointer(engine::PointerPhase::Down, at);
  s.Pointer(engine::PointerPhase::Move, inside);
  s.Run("wait 0.4");
  s.Pointer(engine::PointerPhase::Up, inside);
  EXPECT_EQ(s.probe.Joined(), "assign finish");
  s.Run("wait 0.3");
  EXPECT_EQ(s.SpotCat(0), Cat(4));

  // Leaving the dead zone raises the move once, however many steps follow.
  s.probe.seen.clear();
  s.Run("drag 0 1\nwait 0.3");
  EXPECT_EQ(s.probe.Joined(), "move assign finish");
  EXPECT_EQ(s.SpotCat(1), Cat(4));
  EXPECT_EQ(s.SpotCat(0), nullptr);
}

TEST_F(BoardDriver, DropResolution) {
  Session s(dir);
  s.Run("set-pref Tutorial_2 1\nframes 2\nspawn 0 3\nspawn 1 3\nspawn 2 5\nspawn 3 2 egg\nspawn 4 6\nwait 0.3");

  // Same level: after the 0.35 s animation one level-4 cat sits on the target's spot.
  s.probe.seen.clear();
  s.Run("drag 0 1\nwait 0.3");
  EXPECT_EQ(s.SpotCat(1), Cat(3)) << "both cats stay until the animation ends";
  s.Run("wait 0.1\nclose-popups");
  EXPECT_EQ(s.SpotCat(1), Cat(4));
  EXPECT_EQ(s.SpotCat(0), nullptr);
  EXPECT_EQ(s.probe.finishMergeLevel, 4);
  EXPECT_EQ(s.probe.Joined(), "move merge finish unlock4 assign merged");

  // Another level: the two cats change places.
  s.probe.seen.clear();
  s.Run("drag 1 2\nwait 0.3");
  EXPECT_EQ(s.SpotCat(1), Cat(5));
  EXPECT_EQ(s.SpotCat(2), Cat(4));
  EXPECT_EQ(s.probe.Joined(), "move swap finish");

  // Onto an egg: home again.
  s.probe.seen.clear();
  s.Run("drag 4 3\nwait 0.3");
  EXPECT_EQ(s.SpotCat(4), Cat(6));
  EXPECT_EQ(s.SpotCat(3), Cat(2, true));
  EXPECT_EQ(s.probe.Joined(), "move assign finish");

  // An egg cannot be dragged at all.
  s.Run("drag 3 0\nwait 0.3");
  EXPECT_EQ(s.SpotCat(3), Cat(2, true));
  EXPECT_EQ(s.SpotCat(0), nullptr);

  // A hidden spot earlier in board order: home, and no finishing event.
  s.probe.seen.clear();
  s.Run("drag 4 7\nwait 0.3");
  EXPECT_EQ(s.SpotCat(4), Cat(6));
  EXPECT_EQ(s.probe.Joined(), "move assign");

  // Onto a fishing spot once it is unlocked: the cat fishes there.
  s.Manager().UnlockFishingSpot(12);
  s.Run("drag 4 12\nwait 0.3");
  EXPECT_EQ(s.SpotCat(12), Cat(6));
  EXPECT_TRUE(s.Manager().FindSpotByID(12)->cat->isFishing);
}

TEST_F(BoardDriver, RecycleOnlyAfterTheCoreTutorial) {
  Session s(dir);
  s.Run("frames 2\nspawn 0 5\nwait 0.3\ndrag-to 0 Recycle\nwait 0.3");
  EXPECT_EQ(s.SpotCat(0), Cat(5)) << "during the tutorial cats cannot be thrown away";
  s.Run("set-pref Tutorial_2 1");
  s.probe.seen.clear();
  s.Run("drag-to 0 Recycle\nwait 0.3");
  EXPECT_EQ(s.SpotCat(0), nullptr);
  EXPECT_EQ(s.probe.Joined(), "move finish");
}

// A second drag while a merge animates: both cats of the merge are locked, so the
// merge ends as if nothing else happened and no cat is won or lost.
TEST_F(BoardDriver, CatsInAMergeAreLockedUntilItEnds) {
  struct Case {
    const char* name;
    const char* second;  // the drag made while the first merge still animates
    json spot0, spot1, spot2;
  };
  const Case cases[] = {
      {"a third cat dropped on the target", "drag 2 1", nullptr, Cat(4), Cat(3)},
      {"the target dragged onto a third cat", "drag 1 2", nullptr, Cat(4), Cat(3)},
      {"the dragged cat dragged again", "drag 0 2", nullptr, Cat(4), Cat(3)},
      {"the dragged cat thrown into the crate", "drag-to 0 Recycle", nullptr, Cat(4), Cat(3)},
      {"the target thrown into the crate", "drag-to 1 Recycle", nullptr, Cat(4), Cat(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path caseDir = testing_support::FreshDir("board-lock");
    {
      Session s(caseDir);
      s.Run("set-pref Tutorial_2 1\nframes 2\nspawn 0 3\nspawn 1 3\nspawn 2 3\nwait 0.3");
      s.Run("drag 0 1");
      s.Run(c.second);
      s.Run("wait 0.6");
      EXPECT_EQ(s.SpotCat(0), c.spot0);
      EXPECT_EQ(s.SpotCat(1), c.spot1);
      EXPECT_EQ(s.SpotCat(2), c.spot2);
      // Once the merge is over (and its new-cat popup closed) the cats move again: the
      // level-4 cat swaps with the level-3 one.
      s.Run("close-popups\ndrag 1 2\nwait 0.3");
      EXPECT_EQ(s.SpotCat(1), Cat(3));
      EXPECT_EQ(s.SpotCat(2), Cat(4));
    }
    fs::remove_all(caseDir);
  }
}

TEST_F(BoardDriver, MergeChainStopsAtTheTopLevelWhereCatsSwap) {
  // A player past the levels that introduce features, so that no highlight covers the board.
  PlayerData player;
  player.level = 10;
  fs::create_directories(dir / "DataGame");
  std::ofstream(dir / "DataGame/PData.json") << ToJsonText(player);
  Session s(dir);
  s.Run("set-pref Tutorial_2 1\nset-pref Tutorial_3 1\nset-pref UnlockRoom 1\nframes 2\nspawn 1 1");
  for (int level = 1; level < 30; ++level) {
    s.Run("spawn 0 " + std::to_string(level) + "\nwait 0.2\ndrag 0 1\nwait 0.5\nclose-popups");
    ASSERT_EQ(s.SpotCat(1), Cat(level + 1)) << "merging two level-" << level << " cats";
  }
  EXPECT_EQ(s.Dump()["highestCat"], 30);
  s.probe.seen.clear();
  s.Run("spawn 0 30\nwait 0.2\ndrag 0 1\nwait 0.5");
  EXPECT_EQ(s.SpotCat(0), Cat(30));
  EXPECT_EQ(s.SpotCat(1), Cat(30));
  EXPECT_EQ(s.probe.Joined(), "assign move swap finish");

  // Reaching a level already reached announces nothing new.
  s.probe.seen.clear();
  s.Run("spawn 2 5\nspawn 3 5\nwait 0.2\ndrag 2 3\nwait 0.5");
  EXPECT_EQ(s.probe.Joined(), "assign assign move merge finish assign merged");
}

TEST_F(BoardDriver, QuitSavesTheBoardAndTheNextStartPlacesIt) {
  {
    Session s(dir);
    s.Run("set-pref Tutorial_2 1\nframes 2\nspawn 0 4\nspawn 2 9 egg\nwait 0.3");
    s.Manager().UnlockNormalSpot();
    s.Run("drag 0 6\nwait 0.3\nquit");
  }
  auto saved = json::parse(std::ifstream(dir / "DataGame" / "SpotData.json"));
  EXPECT_EQ(saved["list"], json::parse(R"([{"catLevel":9,"id":2,"isEgg":true},{"catLevel":4,"id":6,"isEgg":false}])"));

  // An entry for a spot the garden does not have is skipped with a log line; a
  // level-0 entry is skipped silently.
  saved["list"].push_back({{"catLevel", 3}, {"id", 99}, {"isEgg", false}});
  saved["list"].push_back({{"catLevel", 0}, {"id", 1}, {"isEgg", false}});
  std::ofstream(dir / "DataGame" / "SpotData.json") << saved.dump();

  engine::LogCapture log;
  Session s(dir);
  s.Run("frames 3\nwait 0.3");
  EXPECT_EQ(s.SpotCat(2), Cat(9, true));
  EXPECT_EQ(s.SpotCat(6), Cat(4));
  EXPECT_EQ(s.SpotCat(1), nullptr);
  EXPECT_TRUE(log.Contains("no spot with ID 99"));
  json dump = s.Dump();
  for (auto& spot : dump["spots"]) {
    if (spot["id"] == 6) {
      EXPECT_TRUE(spot["shown"]);
    }
  }
}

TEST_F(BoardDriver, NothingIsSavedOrPlacedBeforeTheCoreTutorial) {
  {
    Session s(dir);
    s.Run("frames 2\nspawn 0 4\nwait 0.3\nquit");
  }
  std::error_code ec;
  auto text = std::ifstream(dir / "DataGame" / "SpotData.json");
  if (text) {
    EXPECT_EQ(json::parse(text)["list"], json::array());
  }
  Session s(dir);
  s.Run("frames 3");
  EXPECT_EQ(s.SpotCat(0), nullptr);
}

TEST_F(BoardDriver, CommandsRejectMissingTargets) {
  Session s(dir);
  s.Run("frames 2");
  for (const char* bad : {"spawn 99 1", "spawn 6 1", "spawn 0 31", "spawn 0 0", "tap-spot 0", "drag 0 1",
                          "drag-to 0 Recycle", "tap Nobody"})
    EXPECT_FALSE(s.driver->RunLine(bad, 1)) << bad;
  s.Run("spawn 0 2");
  EXPECT_FALSE(s.driver->RunLine("spawn 0 2", 1)) << "the spot is taken";
  EXPECT_FALSE(s.driver->RunLine("drag-to 0 Nobody", 1));
}

}  // namespace
