// Damaged, hostile or missing files at start: what survives each. A saved game
// past the core tutorial is seeded, one file is spoilt, and the game is started.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/core/log.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/core/service_center.h"
#include "game/persistence/data_key.h"
#include "game/persistence/data_service.h"
#include "game/persistence/mission_data.h"
#include "game/persistence/player_data.h"
#include "game/persistence/spot_data.h"
#include "game/scenes/garden_scene.h"
#include "../../engine/test_engine.h"

using namespace purrlox;
namespace fs = std::filesystem;

namespace {
// A file that cannot be opened reads as empty text, so a missing record later shows up as a failed
// parse.
std::string Read(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// Replaces the whole content. The temporary stream closes at the end of the statement, so the text
// is on disk before the next step reads it.
void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

// The saved game: files one start ahead of their backups.
PlayerData FilePlayer() {
  // Level 6 here against level 5 in the backup: the level the game starts with tells which copy
  // was read.
  PlayerData p;
  p.level = 6;
  p.Gold = 600;
  p.Gem = 7;
  return p;
}
PlayerData BackupPlayer() {
  PlayerData p;
  p.level = 5;
  p.Gold = 500;
  return p;
}
// One hatched cat on one spot. The file holds level 4 on spot 1 and the backup level 3 on spot 0,
// so both numbers reveal the source.
SpotDataSave Board(int level, int spot) {
  SpotDataSave s;
  s.list = {SpotData(level, spot, false)};
  return s;
}
// Progress 3 stands for the file and 2 for the backup.
MissionDataList Missions(int process) {
  MissionDataList m;
  m.list = {MissionData(0, "m1", process)};
  return m;
}

// The three backups live as strings inside settings.json, next to the tutorial flags, so spoiling
// that file endangers flags and backups together but leaves the records whole. The ASSERT at the
// end needs a void function, and its failure leaves this helper, not the calling test.
void SeedSavedGame(const fs::path& dir) {
  Write(dir / "DataGame/PData.json", ToJsonText(FilePlayer()));
  Write(dir / "DataGame/SpotData.json", ToJsonText(Board(4, 1)));
  Write(dir / "DataGame/MissionData.json", ToJsonText(Missions(3)));
  engine::SettingsStore s(dir / "settings.json");
  s.SetInt("Tutorial_1", 1);
  s.SetInt("Tutorial_2", 1);
  s.SetInt("Sound", 0);
  s.SetString("BACK_UP_PLAYERDATA", ToJsonText(BackupPlayer()));
  s.SetString("BACK_UP_SPOT", ToJsonText(Board(3, 0)));
  s.SetString("BACK_UP_MISSION", ToJsonText(Missions(2)));
  ASSERT_TRUE(s.Save());
}

// Brackets nested this deep can exhaust the stack of a parser that recurses once per level.
// DamagedCase keeps bare pointers into these two strings, so they must outlive the test run, which
// constants at namespace scope do.
const std::string kDeep = std::string(100000, '[') + std::string(100000, ']');
// Begins as a proper board with a "list" key, so the depth sits inside the field the reader is
// looking for.
const std::string kDeepObject = "{\"list\":" + std::string(50000, '[') + std::string(50000, ']') + "}";

enum class Survives { Files, Backups };

// The expected numbers name the source of each record: 6, 4 and 3 come from the files, 5, 3 and 2
// from the backups. A null movedAside means that nothing is checked, not that no file may have
// been moved.
struct DamagedCase {
  const char* name;
  const char* file;      // relative to the data folder; removed when `text` is null
  const char* text;
  int level;             // the player level the game starts with
  int boardLevel;        // the level of the one saved cat
  int missionProcess;
  const char* movedAside;  // the file that must be found moved aside, or null
  bool soundMuted = true;  // false when the settings store itself was lost
};

// GoogleTest finds this by the argument's type and prints the case name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedFiles : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFiles, TheSavedGameSurvives) {
  const DamagedCase c = GetParam();
  auto dir = testing_support::FreshDir("damaged");
  SeedSavedGame(dir);
  if (c.text)
    Write(dir / c.file, c.text);
  else
    fs::remove(dir / c.file);
  // The case name switches this on: a name containing "both" also tears the settings copy, so
  // renaming that case changes what it tests.
  if (std::string(c.name).find("both") != std::string::npos) Write(dir / "settings.json.last", "{\"Tutorial_2\":");

  engine::LogCapture log;
  {
    // The engine lives in this block, so it has quit and been destroyed before the files are read
    // back below.
    auto e = std::make_unique<engine::Engine>(testing_support::Options(dir));
    RegisterScenes(*e);
    e->LoadScene(kGardenSceneName);
    e->Frame(1.0f / 60);
    auto* store = ServiceCenter::instance(*e)->GetService<DataService>();
    auto* player = store->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
    auto* board = store->GetSingleData<SpotDataSave>(DataKey::SLOT_DATA);
    auto* missions = store->GetSingleData<MissionDataList>(DataKey::MISSION_DATA);
    // Records fall back one by one. With player_deeply_nested the player comes from the backup at
    // level 5, while the board stays at 4 and the missions at 3.
    EXPECT_EQ(player->level, c.level);
    ASSERT_EQ(board->list.size(), 1u);
    EXPECT_EQ(board->list[0].catLevel, c.boardLevel);
    ASSERT_FALSE(missions->list.empty());
    EXPECT_EQ(missions->list[0].process, c.missionProcess);
    // When settings and their copy are both damaged, neither can supply this flag, so it has to be
    // recovered from the records.
    EXPECT_EQ(e->settings.GetInt("Tutorial_2"), 1) << "the core tutorial stays done";
    // The seeded value is 0 and the default asked for is 1, so the comparison is true just when
    // the stored choice survived. It is not part of the records, which is why losing both settings
    // files loses it.
    EXPECT_EQ(e->settings.GetInt("Sound", 1) == 0, c.soundMuted);
    // Matters most for player_negative_counts, whose file is accepted at level 6 although it holds
    // -1e20 gold and -5 gems; both must be brought up to zero or more.
    EXPECT_TRUE(std::isfinite(player->Gold) && player->Gold >= 0);
    EXPECT_GE(player->Gem, 0);
    e->Quit();
  }
  if (c.movedAside) {
    EXPECT_TRUE(fs::exists(dir / c.movedAside)) << c.movedAside;
  }
  // Whatever happened, the next start reads whole files and the same game.
  PlayerData again;
  std::string error;
  EXPECT_TRUE(FromJsonText(Read(dir / "DataGame/PData.json"), again, error)) << error;
  // A record that fell back must also have been written out again: after player_gold_null the file
  // itself now holds level 5.
  EXPECT_EQ(again.level, c.level);
  SpotDataSave boardAgain;
  EXPECT_TRUE(FromJsonText(Read(dir / "DataGame/SpotData.json"), boardAgain, error)) << error;
  // Rebuilds the expected board from its level: 4 means the file's cat on spot 1, otherwise the
  // backup's cat on spot 0.
  EXPECT_EQ(boardAgain.list, Board(c.boardLevel, c.boardLevel == 4 ? 1 : 0).list);
  fs::remove_all(dir);
}

// Wrong shapes and types send a record to its backup and move the file aside, while negative
// counts are corrected in place with no move. The last argument turns the case name into the test
// name, so names must be unique and use letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedFiles,
    ::testing::Values(
        DamagedCase{"intact", "unused.txt", "", 6, 4, 3, nullptr},
        DamagedCase{"board_without_list", "DataGame/SpotData.json", "{}", 6, 3, 3, "DataGame/SpotData.json.corrupt"},
        DamagedCase{"board_list_not_a_list", "DataGame/SpotData.json", "{\"list\":{}}", 6, 3, 3,
                    "DataGame/SpotData.json.corrupt"},
        DamagedCase{"board_entry_wrong_type", "DataGame/SpotData.json", "{\"list\":[{\"catLevel\":\"4\",\"id\":1}]}",
                    6, 3, 3, "DataGame/SpotData.json.corrupt"},
        DamagedCase{"board_deeply_nested", "DataGame/SpotData.json", kDeepObject.c_str(), 6, 3, 3,
                    "DataGame/SpotData.json.corrupt"},
        DamagedCase{"missions_without_list", "DataGame/MissionData.json", "{}", 6, 4, 2,
                    "DataGame/MissionData.json.corrupt"},
        DamagedCase{"missions_entry_not_object", "DataGame/MissionData.json", "{\"list\":[7]}", 6, 4, 2,
                    "DataGame/MissionData.json.corrupt"},
        DamagedCase{"player_deeply_nested", "DataGame/PData.json", kDeep.c_str(), 5, 4, 3,
                    "DataGame/PData.json.corrupt"},
        DamagedCase{"player_level_beyond_int", "DataGame/PData.json", "{\"level\":1e300,\"Gold\":600}", 5, 4, 3,
                    "DataGame/PData.json.corrupt"},
        DamagedCase{"player_gold_null", "DataGame/PData.json", "{\"level\":6,\"Gold\":null}", 5, 4, 3,
                    "DataGame/PData.json.corrupt"},
        DamagedCase{"player_negative_counts", "DataGame/PData.json", "{\"level\":6,\"Gold\":-1e20,\"Gem\":-5}", 6, 4,
                    3, nullptr},
        DamagedCase{"player_level_is_bool", "DataGame/PData.json", "{\"level\":true}", 5, 4, 3,
                    "DataGame/PData.json.corrupt"},
        DamagedCase{"settings_missing", "settings.json", nullptr, 6, 4, 3, nullptr},
        DamagedCase{"settings_torn", "settings.json", "{\"Tutorial_2\":{\"i\":1", 6, 4, 3, "settings.json.corrupt"},
        DamagedCase{"settings_deeply_nested", "settings.json", kDeep.c_str(), 6, 4, 3, "settings.json.corrupt"},
        DamagedCase{"settings_and_copy_both_damaged", "settings.json", "[]", 6, 4, 3, "settings.json.corrupt",
                    false}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

}  // namespace

TEST(DamagedFiles, SettingsMissingWithoutACopyRebuildsTheFlagsFromTheRecords) {
  auto dir = testing_support::FreshDir("rebuild");
  SeedSavedGame(dir);
  fs::remove(dir / "settings.json");
  // The copy has to go too, or the flags could be restored from it and the rebuild would not be
  // reached. Removing a file that does not exist is no error here.
  fs::remove(dir / "settings.json.last");
  // Kept as raw text, so the comparison at the end notices any rewrite, even one with equal
  // values.
  const std::string before = Read(dir / "DataGame/PData.json");
  engine::LogCapture log;
  {
    auto e = std::make_unique<engine::Engine>(testing_support::Options(dir));
    RegisterScenes(*e);
    e->LoadScene(kGardenSceneName);
    e->Frame(1.0f / 60);
    EXPECT_EQ(e->settings.GetInt("Tutorial_2"), 1);
    EXPECT_EQ(e->settings.GetInt("Tutorial_1"), 1);
    EXPECT_GE(e->settings.GetInt("HighestLevelCat"), 4) << "the highest cat on the board is known again";
    EXPECT_FALSE(ServiceCenter::instance(*e)->MayStartOver()) << "an early-quit reset must not wipe this game";
    EXPECT_TRUE(log.Contains("rebuilt from the saved records"));
  }
  EXPECT_EQ(Read(dir / "DataGame/PData.json"), before) << "nothing written over the records";
  fs::remove_all(dir);
}

TEST(DamagedFiles, ANewPlayerMayStartOverAndFreshFilesAreNotWrittenAgain) {
  auto dir = testing_support::FreshDir("fresh");
  {
    // Nothing is seeded, in contrast to the test above: with no earlier game in the folder,
    // MayStartOver must be true.
    auto e = std::make_unique<engine::Engine>(testing_support::Options(dir));
    RegisterScenes(*e);
    e->LoadScene(kGardenSceneName);
    e->Frame(1.0f / 60);
    EXPECT_TRUE(ServiceCenter::instance(*e)->MayStartOver());
  }
  fs::remove_all(dir);
}

// A hand-edited board cannot unlock spots: cats on spots the record does not unlock stay off the board.
TEST(DamagedFiles, SavedCatsOnLockedSpotsAreNotSeated) {
  auto dir = testing_support::FreshDir("locked");
  PlayerData player;
  player.level = 4;
  // Spot 12 is named here, spots 7 and 14 are not. Spot 2 is not named either, yet the player at
  // level 4 has it open, so the list is not the sole way to a spot.
  player.spotsUnlocked = std::vector<int>{12};
  SpotDataSave board;
  board.list = {SpotData(3, 2, false), SpotData(5, 7, false), SpotData(6, 12, false), SpotData(7, 14, false)};
  Write(dir / "DataGame/PData.json", ToJsonText(player));
  Write(dir / "DataGame/SpotData.json", ToJsonText(board));
  {
    // The store is closed by this block before the engine opens the same settings file.
    engine::SettingsStore s(dir / "settings.json");
    s.SetInt("Tutorial_2", 1);
    ASSERT_TRUE(s.Save());
  }
  auto e = std::make_unique<engine::Engine>(testing_support::Options(dir));
  RegisterScenes(*e);
  e->LoadScene(kGardenSceneName);
  e->Frame(1.0f / 60);
  auto* spots = e->scene.FindObjectOfType<SpotManager>();
  ASSERT_NE(spots, nullptr);
  struct Expect {
    int id;
    bool seated, shown;
  };
  // A locked spot must be both empty and hidden: the saved level 5 cat on spot 7 and the level 7
  // cat on spot 14 do not appear.
  for (const Expect& x : {Expect{2, true, true}, Expect{7, false, false}, Expect{12, true, true}, Expect{14, false, false}}) {
    Spot* s = spots->FindSpotByID(x.id);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->isHaveCat(), x.seated) << "spot " << x.id;
    EXPECT_EQ(s->IsShown(), x.shown) << "spot " << x.id;
  }
  // The engine is destroyed first, so it is no longer using the folder when the folder is deleted.
  e.reset();
  fs::remove_all(dir);
}
