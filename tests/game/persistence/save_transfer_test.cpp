// The one-line save text: a round trip keeps every record byte for byte, and every
// kind of damaged or hostile text is refused with the sentence the player sees.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/persistence/save_transfer.h"

using namespace purrlox;
using nlohmann::ordered_json;

namespace {
SaveBundle SampleBundle() {
  SaveBundle b;
  b.player.level = 14;
  b.player.currentExp = 321;
  // Too large for a 64-bit integer and written with seventeen significant digits, so gold has to
  // travel as a floating-point number.
  b.player.Gold = 1.2345678901234567e21;
  b.player.Gem = 42;
  b.player.spotsUnlocked = std::vector<int>{3, 12, 13};
  b.player.AddShoppingTimes(7);
  b.player.timeX2 = 90;
  b.player.boostersUnlocked = {"fish_1"};
  b.player.fishingEarnLevel = 2;
  // Cats of level 9 and 2 stand on spots 1 and 12. The case of two cats on a spot moves the second
  // one to id 1, so the ids must differ here.
  b.spots.list = {SpotData(9, 1, false), SpotData(2, 12, true)};
  b.missions.list = {MissionData(0, "daily_merge", 5), MissionData(1, "ach_gold", 0)};
  b.missions.list[0].isClaimed = true;
  // Settings mix whole numbers and text, so the round trip has to bring back the type of each
  // value as well as its content.
  b.settings = {{"DayOnline", 3}, {"OfflineTime", std::string("2026-03-10T12:00:00")}, {"Tutorial_2", 1}};
  b.savedAt = "2026-03-10T12:00:00";
  return b;
}

// The sample's bundle JSON with `edit` applied, wrapped as a save line.
std::string Edited(const std::function<void(ordered_json&)>& edit, int version = 1) {
  ordered_json j = ordered_json::parse(BundleToJson(SampleBundle()));
  edit(j);
  // Wrapping happens after the edit, so header and checksum belong to the changed text and a
  // refusal comes from the content. A NaN is dumped as null by the JSON library, so that case
  // reaches the import as a null gold.
  return WrapSaveText(version, j.dump());
}
}  // namespace

TEST(SaveTransfer, RoundTripKeepsTheRecordsByteForByte) {
  SaveBundle b = SampleBundle();
  std::string text = ExportSaveText(b);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  ASSERT_EQ(text.rfind("PURRLOX1:", 0), 0u);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  auto back = ImportSaveText("  " + text + "\r\n");  // as pasted, with white space around
  ASSERT_TRUE(back) << back.error();
  // The records are compared through their JSON text, which covers each field that is saved
  // without naming it here.
  EXPECT_EQ(ToJsonText(back.value().player), ToJsonText(b.player));
  EXPECT_EQ(ToJsonText(back.value().spots), ToJsonText(b.spots));
  EXPECT_EQ(ToJsonText(back.value().missions), ToJsonText(b.missions));
  EXPECT_EQ(back.value().settings, b.settings);
  EXPECT_EQ(back.value().savedAt, b.savedAt);
}

TEST(SaveTransfer, HostileTextsAreRefusedWithTheirMessage) {
  // The cases cut this line by position: the first nine characters are the header with its colon,
  // the last nine a colon and eight checksum digits. The truncated case therefore loses the second
  // half of its payload but keeps a well-formed ending.
  const std::string good = ExportSaveText(SampleBundle());
  std::string badCrc = good;
  // The last digit becomes 0, or 1 if it was 0 already, so the checksum always changes and stays a
  // valid digit.
  badCrc.back() = badCrc.back() == '0' ? '1' : '0';
  // A bundle of zeros that unpacks far beyond the limit.
  std::string bomb = "PURRLOX1:" + Base64Encode(Compress(std::string(8 << 20, ' '))) + ":00000000";
  struct Case {
    const char* name;
    std::string text;
    // A fragment looked for inside the error, so a field name is enough where the full wording
    // does not matter.
    const char* message;
  };
  const Case cases[] = {
      {"empty", "", "not a Purrlox save"},
      {"wrong header", "SAVEGAME1:" + good.substr(9), "not a Purrlox save"},
      {"no version", "PURRLOX:" + good.substr(9), "not a Purrlox save"},
      {"newer header", "PURRLOX2:" + good.substr(9), "newer version"},
      {"newer bundle", Edited([](ordered_json& j) { j["version"] = 2; }), "newer version"},
      {"bad checksum", badCrc, "checksum does not match"},
      {"no checksum", good.substr(0, good.rfind(':')), "checksum is missing"},
      {"truncated", good.substr(0, good.size() / 2) + good.substr(good.size() - 9), "damaged"},
      {"bad characters", good.substr(0, 20) + "*" + good.substr(21), "damaged"},
      {"10 MB", "PURRLOX1:" + std::string(10 << 20, 'A') + ":00000000", "too large"},
      {"unpacks too large", bomb, "too large"},
      {"not json", WrapSaveText(1, "{\"version\":1,"), "not readable"},
      {"NaN gold", Edited([](ordered_json& j) { j["records"]["PLAYER_DATA"]["Gold"] = NAN; }), "Gold"},
      {"infinite gold", WrapSaveText(1, [] {
         std::string s = BundleToJson(SampleBundle());
         // The search finds the start of the key, and 7 is the length of "Gold" with its quotes
         // and colon, so the position lands on the number.
         size_t at = s.find("\"Gold\":") + 7;
         // JSON cannot express infinity and the library would dump it as null, so the text is
         // patched instead: all up to the next comma becomes 1e999, beyond the range of a double.
         // This needs another field after Gold.
         return s.replace(at, s.find(',', at) - at, "1e999");
       }()),
       "damaged"},
      {"negative gold", Edited([](ordered_json& j) { j["records"]["PLAYER_DATA"]["Gold"] = -5.0; }), "Gold is negative"},
      {"negative gems", Edited([](ordered_json& j) { j["records"]["PLAYER_DATA"]["Gem"] = -1; }), "Gem"},
      {"level too high", Edited([](ordered_json& j) { j["records"]["PLAYER_DATA"]["level"] = 100000; }), "level"},
      {"level beyond 32 bits", Edited([](ordered_json& j) { j["records"]["PLAYER_DATA"]["level"] = 1LL << 40; }), "level"},
      {"level as text", Edited([](ordered_json& j) { j["records"]["PLAYER_DATA"]["level"] = "7"; }), "level"},
      {"cat level 31", Edited([](ordered_json& j) { j["records"]["SLOT_DATA"]["list"][0]["catLevel"] = 31; }),
       "catLevel"},
      {"two cats on a spot", Edited([](ordered_json& j) { j["records"]["SLOT_DATA"]["list"][1]["id"] = 1; }),
       "two cats"},
      {"negative progress", Edited([](ordered_json& j) { j["records"]["MISSION_DATA"]["list"][0]["process"] = -3; }),
       "process"},
      {"missing record", Edited([](ordered_json& j) { j["records"].erase("SLOT_DATA"); }), "SLOT_DATA"},
      {"foreign setting", Edited([](ordered_json& j) { j["settings"]["BACK_UP_PLAYERDATA"] = "{}"; }),
       "BACK_UP_PLAYERDATA"},
      {"setting out of range", Edited([](ordered_json& j) { j["settings"]["UiScale"] = 400; }), "UiScale"},
  };
  for (const Case& c : cases) {
    auto r = ImportSaveText(c.text);
    // The refusal is asserted first because an accepted text has no error to read; a wrong message
    // only marks its case and the rest still run.
    ASSERT_FALSE(r) << c.name;
    EXPECT_NE(r.error().find(c.message), std::string::npos) << c.name << ": " << r.error();
  }
}

TEST(SaveTransfer, Base64RefusesWhatItDidNotWrite) {
  // Lengths 0 to 4 pass through each padding form: one byte ends in two signs, two bytes in one,
  // three in none. The last string begins with a zero byte, so its length is given explicitly.
  for (const std::string& s : std::vector<std::string>{"", "a", "ab", "abc", "abcd", std::string("\0\xff\x10", 3)}) {
    auto back = Base64Decode(Base64Encode(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value(), s);
  }
  // In turn: a length that is no multiple of four, data after padding, three padding signs, a line
  // break inside, and padding at the front.
  for (const char* bad : {"abc", "ab=c", "a===", "ab\ncd==", "=abc"}) EXPECT_FALSE(Base64Decode(bad)) << bad;
}
