/*
 * Compares whole run lists from ParseRichText against a table, then checks that Text drops the
 * tags from its plain text and parses them only while richText is on.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"

using namespace engine;

TEST(RichText, ParsesColourAndSizeTagsAndKeepsMalformedTextAsWritten) {
  // Half alpha shows that tag colours are multiplied by it: six digits give 0.5, and 80 gives
  // 128/255 times 0.5, about 0.25.
  const Color base{1, 1, 1, 0.5f};
  const Color orange = Color::Hex(0xFFA500, 0.5f);
  const Color red = Color::Hex(0xFF0000, 0.5f);
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  const Case cases[] = {
      {"plain", {{"plain", base, 36}}},
      {"1.5K<color=orange><size=28>/Sec</size></color>", {{"1.5K", base, 36}, {"/Sec", orange, 28}}},
      {"<color=#FF0000>red</color> and <size=20>small</size>!",
       {{"red", red, 36}, {" and ", base, 36}, {"small", base, 20}, {"!", base, 36}}},
      {"<color=#00FF0080>half</color>", {{"half", {0, 1, 0, 128 / 255.0f * 0.5f}, 36}}},
      {"<b>bold <i>both</i></b>", {{"bold ", base, 36, true}, {"both", base, 36, true, true}}},
      {"<b>never closed", {{"never closed", base, 36, true}}},
      {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", base, 36}}},
      {"a < b </color> <size=big>c", {{"a < b </color> <size=big>c", base, 36}}},
      {"<size=20><color=red>crossed</size></color>", {{"crossed</size>", red, 20}}},
      {"", {}},
  };
  for (const Case& k : cases) EXPECT_EQ(ParseRichText(k.text, base, 36), k.runs) << k.text;

  Text t;
  t.text = "Gold <color=#FFD700>100</color>";
  EXPECT_EQ(t.PlainText(), "Gold 100");
  // Parsed, this string would give two runs, "Gold " and "100"; unparsed it stays one.
  t.richText = false;
  EXPECT_EQ(t.Runs(base).size(), 1u);
}
