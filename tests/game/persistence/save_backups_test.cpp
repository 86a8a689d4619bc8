// Rolling backups on disk: newest ten kept, listed newest first with their figures,
// and only names the folder holds are read.
#include <gtest/gtest.h>

#include "engine/io/data_folder.h"
#include "game/persistence/save_backups.h"
#include "game/saves/backup_schedule.h"
#include "../../engine/test_engine.h"

using namespace purrlox;

TEST(SaveBackups, KeepsTheNewestTenAndListsThemNewestFirst) {
  auto dir = testing_support::FreshDir("backups");
  engine::DataFolder folder(dir);
  SaveBackups backups(folder);
  auto start = *engine::WallClock::Parse("2026-03-10T12:00:00");
  // Twelve writes go into a folder that keeps ten, so levels 0 and 1 must drop out; gold of 1000
  // per level ties a listed entry to its own write.
  for (int i = 0; i < 12; ++i) {
    SaveBundle b;
    b.player.level = i;
    b.player.Gold = 1000.0 * i;
    // Cat level comes first and spot id second, so this is a level 1 cat on spot 1 and an empty
    // spot 2, which the list counts as one cat.
    b.spots.list = {SpotData(1, 1, false), SpotData(0, 2, false)};
    // Two backups in one second get distinct names.
    auto when = start + std::chrono::seconds(i == 11 ? 10 : i);
    // Writes 10 and 11 both fall on 12:00:10, and the second must still succeed.
    ASSERT_TRUE(backups.Write(b, when));
  }
  auto list = backups.List();
  ASSERT_EQ(list.size(), 10u);
  EXPECT_EQ(folder.List(kBackupFolder, ".json").size(), 10u);
  EXPECT_EQ(list[0].level, 11);
  // In ASCII '-' comes before '.', so a plain descending sort of names would put this one behind
  // its twin without the suffix; the later write must still come first.
  EXPECT_EQ(list[0].name, "backup-20260310-120010-1.json");
  EXPECT_EQ(list[1].level, 10);
  EXPECT_EQ(list[9].level, 2);
  EXPECT_EQ(list[0].gold, 11000.0);
  EXPECT_EQ(list[0].cats, 1);
  EXPECT_EQ(list[0].when, "2026-03-10T12:00:10");

  // The middle name starts like a real backup, so checking only the prefix would let it through.
  for (const char* name : {"../settings.json", "backup-20260310-120000.json/../../x", "settings.json"})
    EXPECT_FALSE(backups.Read(name)) << name;
  EXPECT_TRUE(backups.Read(list[3].name));
  std::filesystem::remove_all(dir);
}

TEST(SaveBackups, ADamagedFileIsLeftOutOfTheList) {
  auto dir = testing_support::FreshDir("backups");
  engine::DataFolder folder(dir);
  SaveBackups backups(folder);
  ASSERT_TRUE(backups.Write(SaveBundle{}, *engine::WallClock::Parse("2026-03-10T12:00:00")));
  // The name fits the pattern and is a day newer, so this file would head the list if its cut-off
  // JSON were accepted.
  ASSERT_TRUE(folder.WriteText(std::string(kBackupFolder) + "/backup-20260311-120000.json", "{\"version\":1"));
  auto list = backups.List();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "backup-20260310-120000.json");
  std::filesystem::remove_all(dir);
}

TEST(BackupSchedule, MomentsAfterOneFiveTwentySixtyMinutesThenHourly) {
  // Each pair is seconds played and the moment due next. A moment already reached counts as past:
  // 60 gives 300, not 60, and 7200 gives 10800.
  const std::pair<double, double> cases[] = {{0, 60},       {59.9, 60},     {60, 300},      {299, 300},
                                             {300, 1200},   {1200, 3600},   {3600, 7200},   {7199, 7200},
                                             {7200, 10800}, {36000, 39600}};
  for (auto [played, next] : cases) EXPECT_EQ(BackupSchedule::NextMoment(played), next) << played;
}
