// Whole sessions of the real binary around saving: hostile numbers on the board,
// day counting at its limit, and the exit status when saving fails.
#include <gtest/gtest.h>

#include <limits>

#include "driver_session.h"
#include "engine/core/log.h"
#include "game/persistence/spot_data.h"

using testing_support::DriverSession;

namespace {
// The folder is made first because an ofstream creates no directories. The temporary stream closes
// at the end of its statement, so the file is complete before a run reads it.
void SeedBoard(DriverSession& s, const purrlox::SpotDataSave& board) {
  std::filesystem::create_directories(s.dir / "DataGame");
  std::ofstream(s.dir / "DataGame/SpotData.json") << purrlox::ToJsonText(board);
}
}  // namespace

// Two equal cats normally merge into the next level, and one more than the largest int would
// overflow, which is undefined behaviour for a signed int.
TEST(SaveSafetyDriver, CatsAndCountersAtTheirLimitsNeitherWrapNorCrash) {
  DriverSession s("limits");
  purrlox::PlayerData player;
  player.level = 5;
  s.SeedPlayer(player);
  constexpr int kMax = std::numeric_limits<int>::max();
  purrlox::SpotDataSave board;
  board.list = {purrlox::SpotData(kMax, 0, false), purrlox::SpotData(kMax, 1, false)};
  SeedBoard(s, board);
  {
    // The block ends this store's life before the game opens the same settings file.
    engine::SettingsStore prefs(s.dir / "settings.json");
    prefs.SetInt("DayOnline", kMax);
    prefs.SetString("LastDateGame", "2026-03-09T12:00:00");
    ASSERT_TRUE(prefs.Save());
  }
  ASSERT_EQ(s.Run("wait 0.5\ndrag 0 1\nwait 1\ndump\nquit\n"), 0) << s.err;
  auto dump = s.LastDump();
  EXPECT_EQ(dump["prefs"]["DayOnline"], kMax) << "a new day at the limit stays there";
  int seated = 0;
  for (auto& spot : dump["spots"])
    if (!spot["cat"].is_null()) {
      ++seated;
      EXPECT_EQ(spot["cat"]["level"], kMax);
    }
  // One or two cats may remain, but an empty board would pass the loop above without checking a
  // level.
  EXPECT_GE(seated, 1);
}

TEST(SaveSafetyDriver, QuittingWhileTheLastSaveFailedExitsNonZero) {
  DriverSession s("unsaved");
  purrlox::PlayerData player;
  player.level = 5;
  s.SeedPlayer(player);
  ASSERT_EQ(s.Run("wait 1\nfocus lost\nfocus gained\nwait 1\ntexts\nquit\n"), 0) << "saving works: a clean exit";
  EXPECT_EQ(s.out.find("saveNoticeText"), std::string::npos) << "no notice while saving works";
  // A plain file under the folder's name blocks saving even for a user whom file permissions would
  // not stop.
  std::filesystem::remove_all(s.dir / "DataGame");
  std::ofstream(s.dir / "DataGame") << "a file where the folder should be";
  engine::LogCapture log;
  EXPECT_EQ(s.Run("wait 1\nfocus lost\nfocus gained\nwait 1\ntexts\nquit\n"), purrlox::kExitSaveFailed);
  EXPECT_TRUE(log.Contains("cannot save the game"));
  EXPECT_NE(s.out.find("saveNoticeText"), std::string::npos) << "the window shows a notice";
  // The folder is still blocked here, yet without a quit line the status stays 0.
  EXPECT_EQ(s.Run("wait 1\n"), 0) << "a run killed without quitting is not judged";
}

// The byte 8f cannot start a UTF-8 character, and the json library's dump throws on invalid UTF-8
// by default. The byte 01 is a control character, which JSON text must escape.
TEST(SaveSafetyDriver, AKeyOfAnyBytesNeitherBreaksTheDumpNorTheSettingsStore) {
  DriverSession s("bytes");
  ASSERT_EQ(s.Run("set-pref Tutor\x8f\x01l_2 1\ndump\ntexts\nquit\n"), 0) << s.err;
  EXPECT_EQ(s.Dumps().size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(s.dir / "settings.json.corrupt"));
  EXPECT_EQ(s.Run("dump\n"), 0) << "the store saved with that key reads back";
}
