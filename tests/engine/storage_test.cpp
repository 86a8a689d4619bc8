#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/settings_store.h"
#include "test_engine.h"

using namespace engine;

TEST(SettingsStore, TypedValuesPersistAndDefaultsApply) {
  auto dir = testing_support::FreshDir("settings");
  {
    SettingsStore s(dir / "settings.json");
    EXPECT_EQ(s.GetInt("Sound", 1), 1);
    EXPECT_EQ(s.GetString("PlayFabID"), "");
    s.SetInt("Tutorial_2", 1);
    s.SetFloat("volume", 0.5f);
    s.SetString("fbName", "Mai \"quoted\"");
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

TEST(SettingsStore, CorruptFileIsMovedAsideAndStoreStartsEmpty) {
  auto dir = testing_support::FreshDir("settings");
  { std::ofstream(dir / "settings.json") << "{\"Tutorial_2\": {\"i\": 1"; }
  LogCapture log;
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
