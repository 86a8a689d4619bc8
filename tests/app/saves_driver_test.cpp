// The saves and display pages of the settings through the real game: an export loaded into another game gives
// the same files byte for byte; hostile texts and files change nothing; backups are
// taken at their moments, and a restore keeps the game it replaces as a backup;
// the statistics count what the player does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "driver_session.h"
#include "engine/io/settings_store.h"
#include "game/persistence/player_data.h"

using namespace purrlox;
using nlohmann::json;

namespace {
// SeedPlayer runs in the constructor, so the player's record exists before the first Run. A test
// may call Run several times on one session; later runs start from the files the earlier ones
// left.
struct SavesSession : testing_support::DriverSession {
  explicit SavesSession(int level, double gold) : DriverSession("saves") {
    dt = 0.25f;
    PlayerData player;
    player.level = level;
    player.Gold = gold;
    // Spot 12 is unlocked here because the away-summary test puts its cat there.
    player.spotsUnlocked = std::vector<int>{12, 13};
    SeedPlayer(player);
  }
  // Joins the raw text of the three game records, so one string comparison also catches a change
  // in key order or number format. settings.json and the backups are not part of it.
  std::string Records() const {
    return File("DataGame/PData.json") + "\n" + File("DataGame/SpotData.json") + "\n" +
           File("DataGame/MissionData.json");
  }
};

// Matches the whole popup name. The dump is const, so "popups" must be present: operator[] cannot
// add a missing key here.
bool Shown(const json& dump, const std::string& popup) {
  for (const auto& p : dump["popups"])
    if (p == popup) return true;
  return false;
}
}  // namespace

TEST(SavesDriver, AnExportLoadedIntoAnotherGameGivesTheSameFiles) {
  SavesSession a(5, 123456);
  // The files are written right after the export, with no frame between them.
  ASSERT_EQ(a.Run("wait 1\nspawn 0 4\nspawn 1 2 egg\nadd-gold 1000\nwait 1\n"
                  "press settingBtn\npress settingsSavesTab\npress copySaveBtn\nfocus lost\ndump\n"),
            0)
      << a.err;
  // This text is pasted into a line of b's script below, so an export must not contain a line
  // break.
  const std::string text = a.LastDump()["saves"]["clipboard"];
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  ASSERT_EQ(text.rfind("PURRLOX1:", 0), 0u);
  const std::string records = a.Records();

  SavesSession b(1, 50);
  // Loading only asks at first: dump 0 shows the question with the old game still in place, dump 1
  // the game after the answer and a second of play.
  ASSERT_EQ(b.Run("wait 1\nset-clipboard " + text + "\npress settingBtn\npress settingsSavesTab\npress loadClipboardBtn\ndump\n"
                  "press saveConfirmYesBtn\nwait 1\ndump\n"),
            0)
      << b.err;
  auto d = b.Dumps();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_TRUE(Shown(d[0], "saveConfirmPopup"));
  // 123456 + 1000 = 124456 gold, shortened to 124.46K. The egg on spot 1 counts as a cat, which
  // makes two.
  EXPECT_NE(d[0]["saves"]["message"].get<std::string>().find("Level 5, 124.46K gold, 2 cats"), std::string::npos)
      << d[0]["saves"]["message"];
  EXPECT_EQ(b.Records(), records);
  // The restarted garden plays the loaded game; the replaced one is a backup.
  EXPECT_EQ(d[1]["level"], 5);
  // An ASSERT, because the next lines index into the list and an empty one has no element 0.
  ASSERT_EQ(d[1]["saves"]["backups"].size(), 1u);
  EXPECT_EQ(d[1]["saves"]["backups"][0]["level"], 1);
  // b spawns no cat, so its gold is still exactly the seeded amount when it is backed up.
  EXPECT_EQ(d[1]["saves"]["backups"][0]["gold"], 50.0);
}

TEST(SavesDriver, HostileClipboardAndFilesChangeNothing) {
  SavesSession s(3, 5000);
  // Lets the game write its own files before the baseline is taken. Otherwise an ordinary save in
  // the second run could change the bytes and look like damage from the bad input.
  ASSERT_EQ(s.Run("wait 1\nfocus lost\nfocus gained\nwait 1\n"), 0) << s.err;
  const std::string before = s.Records();
  {
    // 10 << 20 is 10,485,760 letters behind a correct prefix, so the prefix is no ground for
    // refusal. The block closes the stream, and so flushes it, before the game looks at the
    // folder.
    std::ofstream big(s.dir / "huge.txt");
    big << "PURRLOX1:" << std::string(10 << 20, 'A') << ":00000000";
  }
  // One dump per step: an unknown format number, text without the prefix, the file list, the
  // oversized file. Each message is dismissed before the next button is pressed.
  ASSERT_EQ(s.Run("wait 1\nset-clipboard PURRLOX7:abcd:00000000\npress settingBtn\npress settingsSavesTab\npress loadClipboardBtn\ndump\n"
                  "press saveMessageOkBtn\nset-clipboard hello\npress loadClipboardBtn\ndump\n"
                  "press saveMessageOkBtn\npress loadFileBtn\ndump\npress fileRow0\ndump\n"),
            0)
      << s.err;
  auto d = s.Dumps();
  ASSERT_EQ(d.size(), 4u);
  EXPECT_NE(d[0]["saves"]["message"].get<std::string>().find("newer version"), std::string::npos);
  EXPECT_TRUE(Shown(d[0], "saveMessagePopup"));
  EXPECT_NE(d[1]["saves"]["message"].get<std::string>().find("not a Purrlox save"), std::string::npos);
  // The oversized file is still listed; it is refused when its row is pressed.
  EXPECT_EQ(d[2]["saves"]["files"], json::array({"huge.txt"}));
  EXPECT_NE(d[3]["saves"]["message"].get<std::string>().find("too large"), std::string::npos);
  for (const auto& dump : d) {
    EXPECT_FALSE(dump["saves"]["pending"]);
    EXPECT_TRUE(dump["saves"]["backups"].empty());
    EXPECT_EQ(dump["gold"], 5000.0);
  }
  EXPECT_EQ(s.Records(), before);
}

TEST(SavesDriver, BackupsAtTheirMomentsAndARestoreKeepsTheCurrentGame) {
  SavesSession s(4, 7000);
  // The waits add up to 59, 61, 299 and 301 seconds, so the dumps stand just before and after the
  // backups at one and at five minutes. "texts" also yields an entry in Dumps(), hence seven.
  ASSERT_EQ(s.Run("wait 59\ndump\nwait 2\ndump\nwait 238\ndump\nwait 2\ndump\n"
                  "add-gold 5000\npress settingBtn\npress settingsSavesTab\npress restoreBackupBtn\ntexts\npress backupRow1\ndump\n"
                  "press saveConfirmYesBtn\nwait 1\ndump\n"),
            0)
      << s.err;
  auto d = s.Dumps();
  ASSERT_EQ(d.size(), 7u);
  EXPECT_EQ(d[0]["saves"]["backups"].size(), 0u);
  EXPECT_EQ(d[1]["saves"]["backups"].size(), 1u);
  EXPECT_EQ(d[2]["saves"]["backups"].size(), 1u);
  ASSERT_EQ(d[3]["saves"]["backups"].size(), 2u);
  // Backups are listed newest first: index 1 of two is the one-minute backup, the same one that
  // backupRow1 restores.
  const double goldAtOneMinute = d[3]["saves"]["backups"][1]["gold"];
  EXPECT_NE(d[4].dump().find("Lv 4"), std::string::npos);
  EXPECT_TRUE(Shown(d[5], "saveConfirmPopup"));
  // Restored: the gold of the first minute is back, and the game it replaced is the newest backup.
  EXPECT_EQ(d[6]["gold"], goldAtOneMinute);
  ASSERT_EQ(d[6]["saves"]["backups"].size(), 3u);
  // The 5000 were added after both backups, so this amount can only come from the game that was
  // being replaced.
  EXPECT_GE(d[6]["saves"]["backups"][0]["gold"].get<double>(), goldAtOneMinute + 5000);
}

TEST(SavesDriver, AFirstStartAfterADayAwayTakesABackup) {
  SavesSession s(2, 900);
  {
    // Saved before Run, because the stamp has to be in the file when the game starts.
    engine::SettingsStore prefs(s.dir / "settings.json");
    prefs.SetString("LastDateGame", "2026-03-09T11:00:00");
    EXPECT_TRUE(prefs.Save());
  }
  // Two frames keep the run far short of the one-minute backup, so a backup found here comes from
  // the start itself.
  ASSERT_EQ(s.Run("frames 2\ndump\n"), 0) << s.err;
  auto backups = s.LastDump()["saves"]["backups"];
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0]["gold"], 900.0);
  {
    engine::SettingsStore prefs(s.dir / "settings.json");
    prefs.SetString("LastDateGame", "2026-03-10T01:00:00");
    EXPECT_TRUE(prefs.Save());
  }
  ASSERT_EQ(s.Run("frames 2\ndump\n"), 0) << s.err;
  // The one backup is still that of the first run; this start added none.
  EXPECT_EQ(s.LastDump()["saves"]["backups"].size(), 1u);
  // A start that the last one's backup followed within the day is no absence either.
  {
    engine::SettingsStore prefs(s.dir / "settings.json");
    // This absence is longer than the one that caused a backup above, so only LastBackupTime can
    // hold it back.
    prefs.SetString("LastDateGame", "2026-03-08T01:00:00");
    prefs.SetString("LastBackupTime", "2026-03-10T02:00:00");
    EXPECT_TRUE(prefs.Save());
  }
  ASSERT_EQ(s.Run("frames 2\ndump\n"), 0) << s.err;
  EXPECT_EQ(s.LastDump()["saves"]["backups"].size(), 1u);
}

TEST(SavesDriver, StatisticsCountAndSurviveARestart) {
  SavesSession s(2, 900);
  // Two level 3 cats merge into the level 4 that bestCat reports. The popup for the new cat is
  // closed before the egg is spawned and tapped.
  ASSERT_EQ(s.Run("wait 1\nspawn 0 3\nspawn 1 3\ndrag 0 1\nwait 1\nclose-popups\nspawn 2 1 egg\ntap-spot 2\nwait 1\n"
                  "add-gold 100\nquit\n"),
            0)
      << s.err;
  ASSERT_EQ(s.Run("wait 1\npress settingBtn\npress settingsSavesTab\npress statisticsBtn\nwait 1.5\ntexts\ndump\n"), 0) << s.err;
  auto d = s.Dumps();
  ASSERT_EQ(d.size(), 2u);
  const json& stats = d[1]["saves"]["statistics"];
  EXPECT_EQ(stats["merges"], 1);
  EXPECT_EQ(stats["eggsOpened"], 1);
  EXPECT_EQ(stats["bestCat"], 4);
  EXPECT_EQ(stats["bestCatDate"].get<std::string>().substr(0, 10), "2026-03-10");
  EXPECT_GE(stats["goldEarned"].get<double>(), 100);
  // The session count begins again with each start, so the 100 gold of the first run is missing
  // here while goldEarned keeps it.
  EXPECT_EQ(stats["sessionGold"], 0.0);
  // The second run waits only 2.5 s in all, so reaching 3 needs the seconds carried over from the
  // first.
  EXPECT_GE(stats["playSeconds"].get<int>(), 3);
  EXPECT_NE(d[0].dump().find("Merges: 1"), std::string::npos) << d[0];
}

TEST(SavesDriver, TheNotationChangesTheAmountsOnScreen) {
  SavesSession s(2, 1234567);
  ASSERT_EQ(s.Run("wait 1\npress settingBtn\npress settingsDisplayTab\npress notationBtn\npress closeSettingBtn\nwait 2\ntexts\ndump\n"
                  "press settingBtn\npress settingsDisplayTab\npress notationBtn\npress closeSettingBtn\nwait 2\ntexts\n"),
            0)
      << s.err;
  auto d = s.Dumps();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[1]["saves"]["notation"], 1);
  EXPECT_NE(d[0].dump().find("1.23e6"), std::string::npos) << d[0];
  // The second press selects another notation in which 1234567 also reads 1.23e6; the next check
  // rules out a return to the M suffix.
  EXPECT_NE(d[2].dump().find("1.23e6"), std::string::npos);
  EXPECT_EQ(d[2].dump().find("1.23M"), std::string::npos);
}

TEST(SavesDriver, TheAwaySummaryShowsWithTheOfflinePopup) {
  SavesSession s(3, 1000);
  // 432000 s are 5 × 86400, the "5 d 00 h" of the summary. The clock moves while the focus is
  // lost, so the time counts as absence.
  ASSERT_EQ(s.Run("frames 2\nspawn 12 6\nwait 1\nfocus lost\nclock +432000\nfocus gained\nwait 4\ntexts\ndump\n"), 0)
      << s.err;
  auto d = s.Dumps();
  ASSERT_EQ(d.size(), 2u);
  ASSERT_TRUE(Shown(d[1], "offLineGoldPopup"));
  const std::string texts = d[0].dump();
  EXPECT_NE(texts.find("While you were away (5 d 00 h)"), std::string::npos) << texts;
  EXPECT_NE(texts.find("paid for 3 days of 5"), std::string::npos) << texts;
}

TEST(SavesDriver, TheSettingsPagesHoldTheEntriesAndTheAutosaveInterval) {
  SavesSession s(2, 900);
  // The entries sit on their own pages: not reachable until their tab is chosen.
  EXPECT_NE(s.Run("wait 1\npress settingBtn\npress copySaveBtn\n"), 0);
  EXPECT_NE(s.err.find("copySaveBtn is not interactable"), std::string::npos) << s.err;
  // Extra presses stop at the ends: three down from 30 s reach 10 s, seven up reach 600 s. Two
  // down from there leave 120 s, the value the last run must read back.
  ASSERT_EQ(s.Run("wait 1\npress settingBtn\npress settingsDisplayTab\ntexts\npress autosaveDownBtn\n"
                  "press autosaveDownBtn\npress autosaveDownBtn\ntexts\ndump\n"
                  "press autosaveUpBtn\npress autosaveUpBtn\npress autosaveUpBtn\npress autosaveUpBtn\n"
                  "press autosaveUpBtn\npress autosaveUpBtn\npress autosaveUpBtn\ntexts\ndump\n"
                  "press autosaveDownBtn\npress autosaveDownBtn\npress settingsSavesTab\npress restoreBackupBtn\ndump\n"),
            0)
      << s.err;
  auto d = s.Dumps();
  ASSERT_EQ(d.size(), 6u);
  // The escaped quotes make the search match a whole text, so a longer one that merely ends in "30
  // s" does not pass.
  EXPECT_NE(d[0].dump().find("\"30 s\""), std::string::npos) << "the default";
  EXPECT_NE(d[1].dump().find("\"10 s\""), std::string::npos) << "10 s is the shortest";
  EXPECT_EQ(d[2]["saves"]["autosaveSeconds"], 10);
  EXPECT_NE(d[3].dump().find("\"10 min\""), std::string::npos) << "10 min is the longest";
  EXPECT_EQ(d[4]["saves"]["autosaveSeconds"], 600);
  EXPECT_TRUE(Shown(d[5], "backupListPopup"));
  EXPECT_TRUE(Shown(d[5], "settingPopup"));
  // The choice is kept for the next start.
  ASSERT_EQ(s.Run("frames 2\ndump\n"), 0) << s.err;
  EXPECT_EQ(s.LastDump()["saves"]["autosaveSeconds"], 120);
}
