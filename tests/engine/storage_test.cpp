/*
 * Checks how the game's data reaches the disk and comes back, including after damage, failed
 * writes and hostile input. The settings store is tested through its file: values are set, saved
 * and read by a second store on the same path, or the file is written by hand first. The data
 * folder tests cover replacing, moving aside and cleaning up files, and the background writer puts
 * a batch into such a folder. Depth limits for JSON and the back-off after failed saves are tested
 * without files. Each test that uses files works in a folder of its own and removes it at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/background_writer.h"
#include "engine/io/json_limits.h"
#include "engine/io/settings_store.h"
#include "engine/io/storage_status.h"
#include "test_engine.h"

using namespace engine;

TEST(SettingsStore, TypedValuesPersistAndDefaultsApply) {
  auto dir = testing_support::FreshDir("settings");
  {
    // This store lives only within the block, so the one opened afterwards can know the values
    // only from the file.
    SettingsStore s(dir / "settings.json");
    EXPECT_EQ(s.GetInt("Sound", 1), 1);
    EXPECT_EQ(s.GetString("PlayFabID"), "");
    s.SetInt("Tutorial_2", 1);
    s.SetFloat("volume", 0.5f);
    s.SetString("fbName", "Mai \"quoted\"");
    // A stored value keeps its type: volume is held as a float, so reading it as an int gives the
    // caller's default, not a rounded 0.
    EXPECT_EQ(s.GetInt("volume", 9), 9) << "another type reads as the default";
    ASSERT_TRUE(s.Save());
  }
  SettingsStore again(dir / "settings.json");
  EXPECT_EQ(again.GetInt("Tutorial_2"), 1);
  EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.5f);
  EXPECT_EQ(again.GetString("fbName"), "Mai \"quoted\"");
  again.DeleteAll();
  ASSERT_TRUE(again.Save());
  EXPECT_FALSE(SettingsStore(dir / "settings.json").HasKey("Tutorial_2"));
  std::filesystem::remove_all(dir);
}

// A remembered key must follow every change of the store's entries, and never
// carry a place from one store (or a store that is gone) into another.
TEST(SettingsStore, ARememberedKeyFollowsAddedRemovedAndReloadedEntries) {
  auto dir = testing_support::FreshDir("settings");
  const SettingsKey key("HighestLevelCat");
  SettingsStore s(dir / "settings.json");
  EXPECT_EQ(s.GetInt(key, 1), 1) << "absent: the default";
  s.SetInt("HighestLevelCat", 4);
  // The read above found nothing. A key that remembered "absent" without noticing later additions
  // would still answer 1 here.
  EXPECT_EQ(s.GetInt(key, 1), 4) << "added after a read that found nothing";
  s.SetInt("HighestLevelCat", 5);
  EXPECT_EQ(s.GetInt(key, 1), 5) << "changed in place";
  s.SetString("HighestLevelCat", "five");
  EXPECT_EQ(s.GetInt(key, 1), 1) << "another type reads as the default";
  s.SetInt("HighestLevelCat", 6);
  s.DeleteKey("HighestLevelCat");
  EXPECT_EQ(s.GetInt(key, 1), 1) << "removed";
  s.SetInt("HighestLevelCat", 7);
  s.SetInt("Other", 1);  // a neighbour added beside it
  EXPECT_EQ(s.GetInt(key, 1), 7);
  // Puts 7 into the file. DeleteAll below changes only memory until the next Save, which is why
  // Reload can bring the 7 back.
  ASSERT_TRUE(s.Save());
  s.DeleteAll();
  EXPECT_EQ(s.GetInt(key, 1), 1) << "erased with everything";
  s.Reload();
  EXPECT_EQ(s.GetInt(key, 1), 7) << "read again from the file";

  // One key, two stores in turn, and a store made again in the same place.
  std::ofstream(dir / "other.json") << "{\"HighestLevelCat\":{\"i\":12}}";
  {
    SettingsStore other(dir / "other.json");
    // The reads alternate between two live stores, so a place remembered for one of them must not
    // be used for the other: 12, 7, then 12 again.
    EXPECT_EQ(other.GetInt(key, 1), 12);
    EXPECT_EQ(s.GetInt(key, 1), 7);
    EXPECT_EQ(other.GetInt(key, 1), 12);
  }
  // An optional holds its value inside itself, so both stores made in it stand at the same
  // address. A key that told stores apart by address alone could take the second for the first and
  // answer 12 instead of 3.
  std::optional<SettingsStore> again;
  again.emplace(dir / "other.json");
  EXPECT_EQ(again->GetInt(key, 1), 12);
  again.reset();
  std::ofstream(dir / "other.json") << "{\"HighestLevelCat\":{\"i\":3}}";
  again.emplace(dir / "other.json");
  EXPECT_EQ(again->GetInt(key, 1), 3) << "a new store in the old one's place";
  std::filesystem::remove_all(dir);
}

// The store writes its file as text itself; the bytes must stay those the JSON
// library writes for the same values, for every kind of key and value.
TEST(SettingsStore, TheFileHoldsWhatTheJsonLibraryWouldWrite) {
  auto dir = testing_support::FreshDir("settings");
  SettingsStore s(dir / "settings.json");
  // The order matters: rows 6 (record) and 7 (controls) are picked by index further down, so new
  // rows belong at the end. The controls text is split after \x07 because the letters that follow
  // are hex digits and would be read as part of the escape.
  const std::vector<std::pair<std::string, SettingsStore::Value>> values = {
      {"int", 42},
      {"min", std::numeric_limits<int>::min()},
      {"tenth", 0.1f},
      {"whole", 3.0f},
      {"tiny", -1.5e-30f},
      {"empty", std::string()},
      {"record", std::string("{\"list\":[{\"missionID\":\"a\\\\b\",\"process\":3,\"isClaimed\":false},"
                             "{\"missionID\":\"daily_merge_30\",\"process\":0,\"isClaimed\":true}]}")},
      {"controls", std::string("tab\tline\nret\rbell\x07" "back\bform\f\x1f\x7f/end")},
      {"utf-8", std::string("caf\xc3\xa9 \xe2\x82\xac")},
      {"bad utf-8", std::string("bad \xff\xfe bytes \"q\"")},
      {"key \"quoted\" \xc3\xa9", 1},
  };
  // The library's object keeps its keys sorted, so the file must be in key order too, whatever the
  // order of the Set calls.
  nlohmann::json expected = nlohmann::json::object();
  for (const auto& [key, v] : values) {
    if (auto* i = std::get_if<int>(&v)) {
      s.SetInt(key, *i);
      expected[key] = {{"i", *i}};
    } else if (auto* f = std::get_if<float>(&v)) {
      // The library widens a float to a double before writing it, so 0.1f is expected as
      // 0.10000000149011612 and not as 0.1, while 3.0f keeps its point as 3.0.
      s.SetFloat(key, *f);
      expected[key] = {{"f", *f}};
    } else {
      s.SetString(key, std::get<std::string>(v));
      expected[key] = {{"s", std::get<std::string>(v)}};
    }
  }
  ASSERT_TRUE(s.Save());
  auto text = ReadFile(dir / "settings.json");
  ASSERT_TRUE(text);
  // Compact output, with non-ASCII text left as it is. The replace handler puts the replacement
  // character where bytes are not valid UTF-8; the default handler would throw on the bad row.
  EXPECT_EQ(text.value(), expected.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  // A long value's text is kept between saves: a change of one character, length
  // unchanged, must still reach the file.
  std::string record = std::get<std::string>(values[6].second);
  // The first 3 in the text is the process count of the first list entry, so the record stays
  // valid JSON and differs in one digit.
  record[record.find('3')] = '4';
  s.SetString("record", record);
  expected["record"] = {{"s", record}};
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(ReadFile(dir / "settings.json").value(),
            expected.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  SettingsStore again(dir / "settings.json");
  EXPECT_EQ(again.GetString("controls"), std::get<std::string>(values[7].second));
  EXPECT_FLOAT_EQ(again.GetFloat("tenth"), 0.1f);
  std::filesystem::remove_all(dir);
}

TEST(SettingsStore, CorruptFileIsMovedAsideAndStoreStartsEmpty) {
  auto dir = testing_support::FreshDir("settings");
  { std::ofstream(dir / "settings.json") << "{\"Tutorial_2\": {\"i\": 1"; }
  LogCapture log;
  // No store has saved in this folder, so there is no good copy to fall back on: the cut-off file
  // is set aside under a new name and the store begins with nothing.
  SettingsStore s(dir / "settings.json");
  EXPECT_FALSE(s.HasKey("Tutorial_2"));
  EXPECT_TRUE(std::filesystem::exists(dir / "settings.json.corrupt"));
  EXPECT_TRUE(log.Contains("settings store unreadable"));
  std::filesystem::remove_all(dir);
}

TEST(DataFolder, AtomicWriteReplacesAndMoveAsideKeepsTheNewestFew) {
  auto dir = testing_support::FreshDir("data");
  DataFolder d(dir);
  ASSERT_TRUE(d.WriteText("DataGame/PData.json", "one"));
  ASSERT_TRUE(d.WriteText("DataGame/PData.json", "two"));
  EXPECT_EQ(d.ReadText("DataGame/PData.json").value(), "two");
  EXPECT_EQ(d.List("DataGame", ".json"), std::vector<std::string>{"PData.json"}) << "no temporary file left";
  // Each round writes a new file and moves it aside, pushing the older ones back by one number.
  // After five rounds with a limit of 3, v4, v3 and v2 are left, and v0 and v1 have dropped off
  // the end.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(d.WriteText("x.json", "v" + std::to_string(i)));
    ASSERT_TRUE(d.MoveAside("x.json", 3));
  }
  EXPECT_EQ(d.ReadText("x.json.corrupt").value(), "v4");
  EXPECT_EQ(d.ReadText("x.json.corrupt.1").value(), "v3");
  EXPECT_EQ(d.ReadText("x.json.corrupt.2").value(), "v2");
  EXPECT_FALSE(d.Exists("x.json.corrupt.3"));
  EXPECT_FALSE(d.ReadText("missing.json").ok());
  std::filesystem::remove_all(dir);
}

TEST(SettingsStore, ALostOrDamagedFileIsTakenFromItsLastGoodCopy) {
  auto dir = testing_support::FreshDir("settings");
  {
    SettingsStore s(dir / "settings.json");
    s.SetInt("Tutorial_2", 1);
    ASSERT_TRUE(s.Save());
  }
  // Each pass spoils or removes the file and must recover from the copy. Its Save then writes the
  // file again, so the next pass has something to damage.
  for (const char* damage : {"", "{\"Tutorial_2\":", "[[[[", "missing"}) {
    if (std::string(damage) == "missing")
      std::filesystem::remove(dir / "settings.json");
    else
      std::ofstream(dir / "settings.json") << damage;
    LogCapture log;
    SettingsStore s(dir / "settings.json");
    EXPECT_EQ(s.GetInt("Tutorial_2"), 1) << "damage: " << damage;
    EXPECT_TRUE(s.RestoredFromCopy());
    EXPECT_TRUE(log.Contains("last good copy"));
    ASSERT_TRUE(s.Save());  // writes the file back
    EXPECT_EQ(SettingsStore(dir / "settings.json").GetInt("Tutorial_2"), 1);
  }
  // Erasing the store erases its copy too: nothing comes back from it.
  {
    SettingsStore s(dir / "settings.json");
    // The copy is erased only if the empty store is saved. With the main file removed as well, a
    // copy left behind would bring the old value back in the check below.
    s.DeleteAll();
    ASSERT_TRUE(s.Save());
  }
  std::filesystem::remove(dir / "settings.json");
  EXPECT_FALSE(SettingsStore(dir / "settings.json").HasKey("Tutorial_2"));
  std::filesystem::remove_all(dir);
}

TEST(SettingsStore, HostileValuesAreDroppedNotConverted) {
  auto dir = testing_support::FreshDir("settings");
  std::ofstream(dir / "settings.json") << "{\"big\":{\"i\":99999999999},\"neg\":{\"i\":-99999999999},"
                                          "\"huge\":{\"f\":1e300},\"ok\":{\"i\":-5},\"bad\":{\"s\":1}}";
  SettingsStore s(dir / "settings.json");
  // The two large numbers do not fit an int, 1e300 is beyond the range of a float, and "bad" holds
  // a number under the mark for a string. Each is dropped alone: "ok" in the same file is still
  // read.
  EXPECT_FALSE(s.HasKey("big"));
  EXPECT_FALSE(s.HasKey("neg"));
  EXPECT_FALSE(s.HasKey("huge"));
  EXPECT_FALSE(s.HasKey("bad"));
  EXPECT_EQ(s.GetInt("ok"), -5);
  s.SetFloat("nan", std::nanf(""));
  EXPECT_FALSE(s.HasKey("nan")) << "a value JSON cannot hold is refused";
  // Unlike the NaN above, a string with invalid UTF-8 is accepted. The check after the save looks
  // only for the key, because the bytes may have been replaced on the way to the file.
  s.SetString("name", std::string("bad \xff utf-8"));
  EXPECT_TRUE(s.Save()) << "strings of any bytes still save";
  EXPECT_TRUE(SettingsStore(dir / "settings.json").HasKey("name"));
  std::filesystem::remove_all(dir);
}

TEST(DataFolder, StaleTemporaryFilesOfDeadWritersAreRemoved) {
  auto dir = testing_support::FreshDir("data");
  DataFolder d(dir);
  // Also creates the DataGame folder, which the plain streams below need, since they cannot create
  // one themselves.
  ASSERT_TRUE(d.WriteText("DataGame/PData.json", "{}"));
  // pid 1 is alive, 999999999 cannot be; this process's own are kept too.
  const std::string own = "x.json.tmp" + std::to_string(::getpid());
  for (const char* name : {"PData.json.tmp999999999", "SpotData.json.tmp999999998", "PData.json.tmp1"})
    std::ofstream(dir / "DataGame" / name) << "torn";
  std::ofstream(dir / "DataGame" / own) << "writing";
  std::ofstream(dir / "DataGame/notes.tmpfile") << "not ours";
  // Only the two files with impossible process numbers go. What follows .tmp must be a number, so
  // notes.tmpfile does not count as a temporary file at all.
  EXPECT_EQ(d.RemoveStaleTemporaries("DataGame"), 2);
  EXPECT_TRUE(d.Exists("DataGame/PData.json.tmp1"));
  EXPECT_TRUE(d.Exists("DataGame/" + own));
  EXPECT_TRUE(d.Exists("DataGame/notes.tmpfile"));
  EXPECT_TRUE(d.Exists("DataGame/PData.json"));
  std::filesystem::remove_all(dir);
}

TEST(JsonLimits, DepthAndSizeAreCheckedBeforeParsing) {
  struct Case {
    std::string text;
    bool ok;
  };
  // Both sides of the depth limit are tried: 64 open brackets pass and 65 fail. In the row with
  // the escaped quote, a scan that took it for the end of the string would count the 1000 brackets
  // after it and refuse the text.
  const Case cases[] = {
      {"{\"list\":[[1],[2]]}", true},
      {std::string(64, '[') + std::string(64, ']'), true},
      {std::string(65, '[') + std::string(65, ']'), false},
      {std::string(100000, '{'), false},
      {"\"" + std::string(1000, '[') + "\"", true},        // brackets in a string do not count
      {"\"\\\"" + std::string(1000, '[') + "\"", true},    // nor after an escaped quote
      {std::string(5u << 20, ' '), false},                 // larger than the limit
  };
  // The message is cut to 40 characters, since some of these texts are very long.
  for (const auto& c : cases) EXPECT_EQ(CheckJsonLimits(c.text).ok(), c.ok) << c.text.substr(0, 40);
}

TEST(StorageStatus, FailuresBackOffAndRecoveryClears) {
  StorageStatus s;
  LogCapture log;
  EXPECT_TRUE(s.MayTry("records", 0));
  s.Failed("records", "disk full", 0);
  // Failing again at 1 s with a delay of 2 s blocks tries until 3 s: 2.5 is too early, while
  // exactly 3 is allowed.
  s.Failed("records", "disk full", 1);
  EXPECT_TRUE(s.Failing());
  EXPECT_EQ(s.Problem(), "disk full");
  EXPECT_FALSE(s.MayTry("records", 2.5)) << "the second failure waits 2 s";
  EXPECT_TRUE(s.MayTry("records", 3));
  EXPECT_TRUE(s.MayTry("settings", 0)) << "each writer has its own back-off";
  // Twenty more failures at 100 s would push a delay that kept growing far past 160 s. Capped at
  // 60, it is over at 100 + 60.
  for (int i = 0; i < 20; ++i) s.Failed("records", "disk full", 100);
  EXPECT_TRUE(s.MayTry("records", 160)) << "the delay stops growing at a minute";
  int logged = 0;
  for (auto& l : log.Lines()) logged += l.find("cannot save the game") != std::string::npos;
  // All 22 failures together give one line: the problem is logged when it begins, not at every
  // failed try.
  EXPECT_EQ(logged, 1);
  s.Succeeded("records");
  EXPECT_FALSE(s.Failing());
  EXPECT_TRUE(log.Contains("saving works again"));
}

TEST(BackgroundWriter, WritesABatchOffTheCallerAndReportsTheFirstFailure) {
  auto dir = testing_support::FreshDir("writer");
  DataFolder d(dir);
  // A regular file stands where the path blocked/x.json needs a folder, so that one write is sure
  // to fail.
  std::ofstream(dir / "blocked") << "a file where a folder should be";
  BackgroundWriter writer(d);
  EXPECT_FALSE(writer.TakeFinished().has_value());
  ASSERT_TRUE(writer.Post({{"DataGame/PData.json", "{\"level\":1}"}, {"blocked/x.json", "{}"}, {"b.json", "[]"}}));
  // Blocks until the batch is done. Without it the outcome taken below might not be there yet.
  writer.Wait();
  EXPECT_FALSE(writer.Busy());
  auto done = writer.TakeFinished();
  ASSERT_TRUE(done.has_value());
  // The flags stand in the order of the posted files, so the caller can tell which one to write
  // again. The third file is written although the second failed.
  EXPECT_EQ(done->written, (std::vector<bool>{true, false, true})) << "a failure does not stop the others";
  EXPECT_FALSE(done->result.ok());
  EXPECT_NE(done->result.error().find("blocked/x.json"), std::string::npos);
  EXPECT_EQ(d.ReadText("DataGame/PData.json").value(), "{\"level\":1}");
  EXPECT_FALSE(writer.TakeFinished().has_value()) << "an outcome is handed over once";
  std::filesystem::remove_all(dir);
}
