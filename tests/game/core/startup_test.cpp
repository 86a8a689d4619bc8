// The garden's startup: data store, records, backups, save points and day counting.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "game/scenes/data_load_support.h"
#include "game/core/service_center.h"
#include "game/persistence/backup_data.h"
#include "game/persistence/data_key.h"
#include "game/persistence/data_provider_service.h"
#include "game/persistence/gold_boost_data.h"
#include "game/persistence/save_data.h"
#include "game/scenes/garden_scene.h"
#include "../../engine/test_engine.h"

using namespace purrlox;
using testing_support::FreshDir;

namespace {
// One run of the game over a data folder that outlives it.
struct GameRun {
  std::unique_ptr<engine::Engine> e;
  // Builds the engine on a fixed clock, so that date checks do not depend on the real day. Scenes
  // are registered before the load that names one, and a single short frame then runs, so a test
  // sees the state after startup has had its first update.
  explicit GameRun(const std::filesystem::path& dir, const char* now = "2026-03-10T12:00:00") {
    auto o = testing_support::Options(dir);
    o.clockStart = engine::WallClock::Parse(now);
    e = std::make_unique<engine::Engine>(o);
    RegisterScenes(*e);
    e->LoadScene(kGardenSceneName);
    e->Frame(1.0f / 60);
  }
  DataService* store() { return ServiceCenter::instance(*e)->GetService<DataService>(); }
  // Gives the live record in the store, not a copy. It is looked up on each call, so after
  // SetSingleData it returns the replacement rather than the old object.
  PlayerData* player() { return store()->GetSingleData<PlayerData>(DataKey::PLAYER_DATA); }
};

// The running game reads purchase counts, which fills an empty list with zeros;
// compare records as the game sees them.
PlayerData Seen(PlayerData p) {
  // The parameter is a copy, so filling the list here leaves the caller's record as it was. Both
  // sides of a comparison go through this, or a filled list would be compared with an empty one.
  p.GetShoppingTimes(0);
  return p;
}

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void Write(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  // The temporary stream closes at the end of this statement, so the text is on file before a game
  // started afterwards reads it.
  std::ofstream(p) << text;
}
// Edits the settings through a store of its own, so the tests call it while no game is running on
// the folder. The assertion inside returns only from this helper, not from the calling test.
void SetPrefs(const std::filesystem::path& dir, const std::function<void(engine::SettingsStore&)>& fn) {
  engine::SettingsStore s(dir / "settings.json");
  fn(s);
  ASSERT_TRUE(s.Save());
}
}  // namespace

TEST(Startup, FirstStartCreatesFreshFilesAndBackups) {
  auto dir = FreshDir("startup");
  engine::LogCapture log;
  GameRun run(dir);
  // The folder starts empty and "Tutorial_2" is unset, so the files must hold default records, and
  // the first backup must match the player file exactly.
  EXPECT_EQ(Read(dir / "DataGame/PData.json"), ToJsonText(PlayerData()));
  EXPECT_EQ(Read(dir / "DataGame/SpotData.json"), "{\"list\":[]}");
  EXPECT_EQ(Read(dir / "DataGame/MissionData.json"), "{\"list\":[]}");
  EXPECT_EQ(run.e->settings.GetString("BACK_UP_PLAYERDATA"), ToJsonText(PlayerData()));
  EXPECT_TRUE(log.Has("data not break"));
  EXPECT_LT(log.IndexOf("file not exist"), log.IndexOf("data not break"));
  // Temporary entries are registered and typed.
  EXPECT_NE(run.store()->GetSingleData<GoldX2Data>(DataKey::X2DATA), nullptr);
  EXPECT_EQ(run.store()->GetSingleData<PlayerData>(DataKey::X2DATA), nullptr) << "wrong type gives nothing";
  EXPECT_EQ(run.store()->GetSingleData<PlayerData>("NO_SUCH_KEY"), nullptr);
  // The key is already taken by the startup, so the call is refused and the entry stays. Replacing
  // an object goes through SetSingleData instead.
  EXPECT_FALSE(run.store()->AddSingleData(DataKey::X2DATA, std::make_shared<int>(1))) << "a key registers once";
  // A replaced object, temporary or saved, is the one fetched from then on.
  auto x2 = std::make_shared<GoldX2Data>(1, 2, false, 0, 3.0f);
  run.store()->SetSingleData(DataKey::X2DATA, x2);
  EXPECT_EQ(run.store()->GetSingleData<GoldX2Data>(DataKey::X2DATA), x2.get());
  auto player = std::make_shared<PlayerData>();
  run.store()->SetSingleData(DataKey::PLAYER_DATA, player);
  EXPECT_EQ(run.store()->GetSingleData<PlayerData>(DataKey::PLAYER_DATA), player.get());
  std::filesystem::remove_all(dir);
}

TEST(Startup, TutorialGateDecidesWhetherSavedFilesAreLoaded) {
  auto dir = FreshDir("startup");
  PlayerData saved;
  saved.level = 3;
  saved.Gold = 123;
  {
    // "Tutorial_2" not set and a file without progress: a new game, the file left as read.
    Write(dir / "DataGame/PData.json", "{\"level\":0,\"Gold\":2000,\"versionData\":\"0.9\"}");
    GameRun run(dir);
    EXPECT_EQ(Seen(*run.player()), Seen(PlayerData()));
    // Compared as raw text, so a rewrite would show even if it kept the same values in a fuller
    // form.
    EXPECT_EQ(Read(dir / "DataGame/PData.json"), "{\"level\":0,\"Gold\":2000,\"versionData\":\"0.9\"}");
    EXPECT_NE(run.e->settings.GetInt("Tutorial_2"), 1);
  }
  Write(dir / "DataGame/PData.json", ToJsonText(saved));
  SetPrefs(dir, [](engine::SettingsStore& s) {
    s.SetInt("Tutorial_2", 1);
    // A backup left by the first run could take part in the repair check. Without it, level 3 and
    // 123 gold can come only from the file.
    s.DeleteKey("BACK_UP_PLAYERDATA");
  });
  GameRun run(dir);
  EXPECT_EQ(Seen(*run.player()), Seen(saved));
  EXPECT_EQ(Read(dir / "DataGame/PData.json"), ToJsonText(saved)) << "loaded unchanged";
  std::filesystem::remove_all(dir);
}

// Progress in the player file and in its backup, with the expected verdict: broken means that the
// file is behind and the backup must win.
struct BackupCase {
  int loadedLevel, loadedExp, backupLevel, backupExp;
  bool broken;
};

class BackupRule : public ::testing::TestWithParam<BackupCase> {};

// Level is compared first and experience only decides between equal levels. A file at level 6 with
// 10 exp is behind a backup at level 6 with 20, so it is repaired; level 7 with 0 exp is ahead of
// level 6 with 50, so it is kept. Equal progress also counts as not broken.
TEST_P(BackupRule, PlayerBehindItsBackupIsRepairedOtherwiseBackupsRefresh) {
  const BackupCase c = GetParam();
  auto dir = FreshDir("backup");
  PlayerData loaded, backup;
  loaded.level = c.loadedLevel;
  loaded.currentExp = c.loadedExp;
  backup.level = c.backupLevel;
  backup.currentExp = c.backupExp;
  // Gold and the booster differ from the loaded record, so the comparison shows that the whole
  // record is replaced, not just level and experience.
  backup.Gold = 999;
  backup.boostersUnlocked = {"rod1"};
  SpotDataSave backupSpots;
  // No board file is written in this test, so in the broken cases this cat can come only from the
  // backup setting.
  backupSpots.list = {SpotData(2, 3, false)};
  Write(dir / "DataGame/PData.json", ToJsonText(loaded));
  SetPrefs(dir, [&](engine::SettingsStore& s) {
    s.SetInt("Tutorial_2", 1);
    s.SetString("BACK_UP_PLAYERDATA", ToJsonText(backup));
    s.SetString("BACK_UP_SPOT", ToJsonText(backupSpots));
  });
  engine::LogCapture log;
  GameRun run(dir);
  auto* spots = run.store()->GetSingleData<SpotDataSave>(DataKey::SLOT_DATA);
  if (c.broken) {
    EXPECT_TRUE(log.Has("use backup data"));
    EXPECT_EQ(Seen(*run.player()), Seen(backup));
    EXPECT_EQ(spots->list, backupSpots.list);
    EXPECT_EQ(run.e->settings.GetString("BACK_UP_PLAYERDATA"), ToJsonText(backup)) << "backups stay";
  } else {
    EXPECT_TRUE(log.Has("data not break"));
    EXPECT_EQ(run.player()->level, c.loadedLevel);
    // The old backup held 999 gold, so a match with the loaded record proves that it was
    // overwritten, even in the case where level and experience are equal.
    EXPECT_EQ(run.e->settings.GetString("BACK_UP_PLAYERDATA"), ToJsonText(loaded)) << "backups refreshed";
  }
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Cases, BackupRule,
                         ::testing::Values(BackupCase{5, 0, 6, 0, true}, BackupCase{6, 10, 6, 20, true},
                                           BackupCase{6, 20, 6, 20, false}, BackupCase{7, 0, 6, 50, false}));

TEST(Startup, DamagedFileIsMovedAsideAndTakenFromItsBackupOrFresh) {
  auto dir = FreshDir("corrupt");
  PlayerData backup;
  backup.level = 9;
  // The text breaks off before the gold value, so it cannot be parsed although its level can still
  // be read by eye. The player has a backup to fall back on; the board below has none.
  Write(dir / "DataGame/PData.json", "{\"level\":9,\"Gold\":");  // torn
  Write(dir / "DataGame/SpotData.json", "not json at all");
  SetPrefs(dir, [&](engine::SettingsStore& s) {
    s.SetInt("Tutorial_2", 1);
    s.SetString("BACK_UP_PLAYERDATA", ToJsonText(backup));
  });
  engine::LogCapture log;
  GameRun run(dir);
  EXPECT_EQ(Seen(*run.player()), Seen(backup));
  EXPECT_TRUE(std::filesystem::exists(dir / "DataGame/PData.json.corrupt"));
  EXPECT_TRUE(std::filesystem::exists(dir / "DataGame/SpotData.json.corrupt"));
  EXPECT_EQ(Read(dir / "DataGame/PData.json.corrupt"), "{\"level\":9,\"Gold\":") << "kept for inspection";
  // The recovered record is also written to the original path during the same start, so the next
  // start finds a readable file.
  EXPECT_EQ(Read(dir / "DataGame/PData.json"), ToJsonText(backup)) << "the file is whole again";
  EXPECT_TRUE(log.Contains("PData.json is damaged"));
  std::filesystem::remove_all(dir);
}

TEST(Startup, DayCountingAndDates) {
  auto dir = FreshDir("days");
  {
    GameRun run(dir);
    EXPECT_EQ(SaveData::GetDayOnline(*run.e), 0) << "no stored date: same day";
    SaveData::SaveDate(*run.e);
    EXPECT_EQ(run.e->settings.GetString("LastDateGame"), "") << "nothing in the first 30 s";
    // 310 frames of 0.1 s make 31 s, just past the 30 s during which SaveDate stores nothing.
    for (int i = 0; i < 31 * 10; ++i) run.e->Frame(0.1f);
    SaveData::SaveDate(*run.e);
    // Only the first ten characters, the date, are compared, since the time of day has moved on
    // with the frames.
    EXPECT_EQ(run.e->settings.GetString("LastDateGame").substr(0, 10), "2026-03-10");
    // Written out explicitly, because the later runs are new engines that know the date only from
    // the settings file in this folder.
    EXPECT_TRUE(run.e->settings.Save());
  }
  { GameRun sameDayNextYear(dir, "2027-03-10T08:00:00"); EXPECT_EQ(SaveData::GetDayOnline(*sameDayNextYear.e), 0); }
  // One calendar day after the stored 10 March gives 1, while the run above, on the same day and
  // month a year later, gives 0: the year does not count.
  GameRun nextDay(dir, "2026-03-11T08:00:00");
  EXPECT_EQ(SaveData::GetDayOnline(*nextDay.e), 1);
  std::filesystem::remove_all(dir);
}

TEST(SaveData, DefaultsOnAFreshInstallation) {
  testing_support::TestEngine t;
  EXPECT_FALSE(SaveData::isSoundMute(*t));
  EXPECT_FALSE(SaveData::isMusicMute(*t));
  EXPECT_EQ(SaveData::HighestCatUnlock(*t), 1);
  EXPECT_EQ(SaveData::GetQuickBuy(*t), 1);
  EXPECT_TRUE(SaveData::isTutorialBuy(*t));
  // The buying tutorial counts as done after two first buys; the state between the two calls is
  // not checked.
  SaveData::AddFirstBuy(*t);
  SaveData::AddFirstBuy(*t);
  EXPECT_FALSE(SaveData::isTutorialBuy(*t));
  // Unlocking raises the stored value by one, from the default of 1 to 2.
  SaveData::UnlockNewCat(*t);
  EXPECT_EQ(SaveData::HighestCatUnlock(*t), 2);
  SaveData::MuteSound(*t, true);
  EXPECT_TRUE(SaveData::isSoundMute(*t));
}
