// When the game writes its records: never an unplaced board, periodically and
// after milestones once the core tutorial is done, and sparingly when the disk fails.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/core/log.h"
#include "game/core/game_events.h"
#include "game/core/service_center.h"
#include "game/persistence/data_key.h"
#include "game/persistence/data_service.h"
#include "game/persistence/player_data.h"
#include "game/persistence/spot_data.h"
#include "game/scenes/garden_scene.h"
#include "../../engine/test_engine.h"

using namespace purrlox;
namespace fs = std::filesystem;

namespace {
std::string Read(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}
SpotDataSave OneCat() {
  SpotDataSave s;
  s.list = {SpotData(2, 0, true), SpotData(4, 1, false)};  // in board order
  return s;
}
SpotDataSave ReadBoard(const fs::path& dir) {
  SpotDataSave s;
  std::string error;
  EXPECT_TRUE(FromJsonText(Read(dir / "DataGame/SpotData.json"), s, error)) << error;
  return s;
}
PlayerData ReadPlayer(const fs::path& dir) {
  PlayerData p;
  std::string error;
  EXPECT_TRUE(FromJsonText(Read(dir / "DataGame/PData.json"), p, error)) << error;
  return p;
}

// A saved game past the core tutorial; `player` goes to its file.
void Seed(const fs::path& dir, const PlayerData& player) {
  Write(dir / "DataGame/PData.json", ToJsonText(player));
  Write(dir / "DataGame/SpotData.json", ToJsonText(OneCat()));
  engine::SettingsStore s(dir / "settings.json");
  s.SetInt("Tutorial_2", 1);
  ASSERT_TRUE(s.Save());
}

struct GameRun {
  std::unique_ptr<engine::Engine> e;
  explicit GameRun(const fs::path& dir) {
    e = std::make_unique<engine::Engine>(testing_support::Options(dir));
    RegisterScenes(*e);
    e->LoadScene(kGardenSceneName);
  }
  void Frames(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.1) e->Frame(0.1f);
  }
  PlayerData* player() {
    return ServiceCenter::instance(*e)->GetService<DataService>()->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  }
  // Lets a save writing in the background finish (the frame itself never waits).
  void Flush() { ServiceCenter::instance(*e)->GetService<DataService>()->FinishBackgroundSave(); }
  int Saves(const engine::LogCapture& log) const {
    int n = 0;
    for (auto& l : log.Lines()) n += l == "Save data";
    return n;
  }
};
}  // namespace

// The booster repair saves during the start, before the cats are placed; a quit
// before the first frame saves then too. Neither may write an empty board.
TEST(SavePoints, SavesBeforeTheBoardIsPlacedKeepTheSavedBoard) {
  auto dir = testing_support::FreshDir("unplaced");
  PlayerData broken;
  broken.level = 9;
  broken.fishingEarnLevel = 9;
  broken.boostersUnlocked = {"FishingRod1", "FishingRod2"};
  broken.timeX2 = 90;
  Seed(dir, broken);
  {
    engine::LogCapture log;
    GameRun run(dir);  // no frame yet: the repair has saved
    EXPECT_TRUE(log.Has("Save data"));
    EXPECT_EQ(ReadPlayer(dir).fishingEarnLevel, 2) << "the repair reaches the file";
    EXPECT_EQ(ReadPlayer(dir).timeX2, 90);
    EXPECT_EQ(ReadBoard(dir).list, OneCat().list);
    run.e->Quit();  // quitting before the first frame
    EXPECT_EQ(ReadBoard(dir).list, OneCat().list);
  }
  {
    GameRun again(dir);
    again.Frames(0.1);
    EXPECT_EQ(again.e->settings.GetString("BACK_UP_SPOT"), ToJsonText(OneCat())) << "the backup keeps the cats";
    again.e->Quit();
    EXPECT_EQ(ReadBoard(dir).list, OneCat().list) << "placed cats are saved back";
  }
  fs::remove_all(dir);
}

TEST(SavePoints, AutosaveEveryThirtySecondsOfPlayWhenChangedAndAtOnceAfterMilestones) {
  auto dir = testing_support::FreshDir("autosave");
  PlayerData p;
  p.level = 3;
  Seed(dir, p);
  GameRun run(dir);
  run.Frames(1);
  engine::LogCapture log;
  run.player()->Gold = 4321;
  run.Frames(28);
  EXPECT_EQ(run.Saves(log), 0);
  run.Frames(2);
  EXPECT_EQ(run.Saves(log), 1) << "30 s of play";
  run.Flush();
  EXPECT_EQ(ReadPlayer(dir).Gold, 4321);
  // The records change by themselves as time passes (missions count time online):
  // write those changes, and then nothing more while nothing changes.
  ServiceCenter::instance(*run.e)->SaveIfChanged();
  run.Flush();
  const int saves = run.Saves(log);
  ServiceCenter::instance(*run.e)->SaveIfChanged();
  EXPECT_EQ(run.Saves(log), saves) << "nothing changed, nothing written";
  // Time out of focus is not play.
  run.e->SetFocus(false);
  log.Clear();
  run.player()->Gold = 5000;
  run.Frames(40);
  EXPECT_EQ(run.Saves(log), 0);
  run.e->SetFocus(true);
  run.Frames(1);  // the save 0.5 s after focus returns
  EXPECT_EQ(ReadPlayer(dir).Gold, 5000);

  struct Milestone {
    const char* name;
    std::function<void(engine::EventBus&)> raise;
  };
  const Milestone milestones[] = {
      {"level-up", [](engine::EventBus& b) { b.Raise(MMLevelUpEvent(4)); }},
      {"new cat level", [](engine::EventBus& b) { b.Raise(MMUnlockCatEvent(5)); }},
      {"booster bought", [](engine::EventBus& b) { b.Raise(BuyBoosterEvent{}); }},
  };
  int gems = 10;
  for (const auto& m : milestones) {
    run.player()->Gem = ++gems;
    m.raise(run.e->events);
    run.e->Frame(0.1f);
    run.Flush();
    EXPECT_EQ(ReadPlayer(dir).Gem, gems) << m.name << " is saved at once";
  }
  fs::remove_all(dir);
}

// The player's interval is read through a clamp, so no stored value can stop the
// autosave or make it write every frame.
TEST(SavePoints, TheAutosaveIntervalIsClampedOnRead) {
  auto dir = testing_support::FreshDir("autosave-clamp");
  struct Case {
    const char* name;
    std::function<void(engine::SettingsStore&)> store;
    int seconds;
  };
  const Case cases[] = {
      {"missing", [](engine::SettingsStore&) {}, 30},
      {"in range", [](engine::SettingsStore& s) { s.SetInt("AutosaveSeconds", 120); }, 120},
      {"zero", [](engine::SettingsStore& s) { s.SetInt("AutosaveSeconds", 0); }, 10},
      {"negative", [](engine::SettingsStore& s) { s.SetInt("AutosaveSeconds", -5); }, 10},
      {"huge", [](engine::SettingsStore& s) { s.SetInt("AutosaveSeconds", 2147483647); }, 600},
      {"text", [](engine::SettingsStore& s) { s.SetString("AutosaveSeconds", "soon"); }, 30},
      {"float", [](engine::SettingsStore& s) { s.SetFloat("AutosaveSeconds", 45.5f); }, 30},
  };
  for (const Case& c : cases) {
    engine::SettingsStore store(dir / "settings.json");
    c.store(store);
    EXPECT_EQ(ServiceCenter::AutosaveSecondsIn(store), c.seconds) << c.name;
  }
  fs::remove_all(dir);
}

TEST(SavePoints, TheAutosaveFollowsThePlayersInterval) {
  auto dir = testing_support::FreshDir("autosave-interval");
  PlayerData p;
  p.level = 3;
  Seed(dir, p);
  {
    // A hostile stored value: the shortest interval, not a save every frame.
    engine::SettingsStore s(dir / "settings.json");
    s.SetInt("AutosaveSeconds", -1);
    ASSERT_TRUE(s.Save());
  }
  GameRun run(dir);
  run.Frames(1);
  EXPECT_EQ(ServiceCenter::instance(*run.e)->AutosaveSeconds(), 10);
  engine::LogCapture log;
  run.player()->Gold = 111;
  run.Frames(8);
  EXPECT_EQ(run.Saves(log), 0);
  run.Frames(2);
  EXPECT_EQ(run.Saves(log), 1) << "10 s of play";
  run.Flush();
  EXPECT_EQ(ReadPlayer(dir).Gold, 111);

  // A change applies at once: two minutes now, so the next 30 s and more write nothing.
  run.e->settings.SetInt("AutosaveSeconds", 120);
  ServiceCenter::instance(*run.e)->ReadAutosaveInterval();
  log.Clear();
  run.player()->Gold = 222;
  run.Frames(110);
  EXPECT_EQ(run.Saves(log), 0);
  run.Frames(11);
  EXPECT_EQ(run.Saves(log), 1) << "2 min of play";
  run.Flush();
  EXPECT_EQ(ReadPlayer(dir).Gold, 222);
  fs::remove_all(dir);
}

TEST(SavePoints, NothingIsSavedAutomaticallyBeforeTheCoreTutorial) {
  auto dir = testing_support::FreshDir("autosave-new");
  GameRun run(dir);
  run.Frames(1);
  const std::string before = Read(dir / "DataGame/PData.json");
  run.player()->Gold = 1;
  run.e->events.Raise(MMLevelUpEvent(1));
  run.Frames(35);
  EXPECT_EQ(Read(dir / "DataGame/PData.json"), before);
  fs::remove_all(dir);
}

// A data folder that cannot be written: one clear message, retries that back off,
// and nothing lost once writing works again.
TEST(SavePoints, StorageFailuresAreReportedOnceAndRetriedWithBackOff) {
  auto dir = testing_support::FreshDir("readonly");
  PlayerData p;
  p.level = 3;
  Seed(dir, p);
  GameRun run(dir);
  run.Frames(1);
  fs::rename(dir / "DataGame", dir / "DataGame.away");
  Write(dir / "DataGame", "not a folder");
  engine::LogCapture log;
  run.player()->Gold = 777;
  run.e->SetFocus(false);
  EXPECT_TRUE(run.e->storage.Failing());
  EXPECT_TRUE(ServiceCenter::instance(*run.e)->LastSaveFailed());
  run.Frames(20);
  int messages = 0;
  for (auto& l : log.Lines()) messages += l.find("cannot save the game (records)") != std::string::npos;
  EXPECT_EQ(messages, 1) << "one clear message";
  EXPECT_GE(run.Saves(log), 3) << "retried";
  EXPECT_LE(run.Saves(log), 8) << "backing off, not every frame";
  fs::remove(dir / "DataGame");
  fs::rename(dir / "DataGame.away", dir / "DataGame");
  run.Frames(35);
  EXPECT_FALSE(run.e->storage.Failing());
  EXPECT_TRUE(log.Contains("saving works again"));
  EXPECT_EQ(ReadPlayer(dir).Gold, 777) << "the change made while failing reached the disk";
  fs::remove_all(dir);
}
