// The localisation table: which array each language reads, bad text files, the
// first-start language choice and the shipped texts.
#include "game/core/language_define.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/core/my_language.h"
#include "game/core/text_name.h"

namespace purrlox {
namespace {

namespace fs = std::filesystem;

// This list is written by hand, and the fixture and the shipped-text test both loop over it. A
// language added to the enum must be added here too, or those tests pass it by.
constexpr MyLanguage allLanguages[] = {
    MyLanguage::ENGLISH,    MyLanguage::THAILAND, MyLanguage::KOREAN,   MyLanguage::CHINESE,
    MyLanguage::VIETNAMESE, MyLanguage::RUSSIAN,  MyLanguage::JAPANESE, MyLanguage::PORTUGUESE,
};

// A content folder in the temp directory whose text files give every key the text
// "<file code>:<key>", so a lookup shows which file it came from.
class TextFolder : public ::testing::Test {
 protected:
  // Each test gets a folder named after itself, so tests running side by side do not share files.
  // Removing it first clears what an interrupted run left behind. All eight files are written
  // because loading fails as soon as one is absent.
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("purrlox_text_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    fs::create_directories(root / "text");
    for (MyLanguage language : allLanguages) WriteTexts(language, TaggedTexts(language));
  }
  void TearDown() override { fs::remove_all(root); }

  // The code is the part of the file name before the first dot, so "vi.json" gives "vi". Taking it
  // from the table under test keeps the tags in step with the real file names.
  static std::string Code(MyLanguage language) {
    const std::string_view file = LanguageDefine::TextFileName(language);
    return std::string(file.substr(0, file.find('.')));
  }
  // A Vietnamese lookup of login therefore gives "vi:login", and a text taken from the wrong file
  // shows at once by its prefix.
  static nlohmann::json TaggedTexts(MyLanguage language) {
    nlohmann::json texts = nlohmann::json::object();
    for (std::string_view key : textNameKeys) texts[std::string(key)] = Code(language) + ":" + std::string(key);
    return texts;
  }
  void WriteTexts(MyLanguage language, const nlohmann::json& texts) { WriteRaw(language, texts.dump()); }
  // Raw text allows broken files that a JSON value could not express. The stream is a temporary,
  // so it is closed at the end of the statement and the file is complete before the next load;
  // opening it also empties the file written in SetUp.
  void WriteRaw(MyLanguage language, const std::string& contents) {
    std::ofstream(root / "text" / std::string(LanguageDefine::TextFileName(language))) << contents;
  }

  fs::path root;
  LanguageDefine table;
};

TEST_F(TextFolder, EveryLanguageShowsItsOwnTexts) {
  ASSERT_TRUE(table.Load(root.string()));
  for (MyLanguage language : allLanguages) {
    // Both the file code and the key are compared, so a language reading its neighbour's array
    // fails, and so does a key that lands on the wrong index.
    const std::string shown = Code(language) + ":";
    for (TextName name : {TextName::tapContinue, TextName::getLvCats, TextName::speedX5}) {
      EXPECT_EQ(table.GetText(name, language), shown + std::string(TextNameKey(name)))
          << MyLanguageName(language) << " " << TextNameKey(name);
    }
  }
}

TEST_F(TextFolder, ValuesOutsideTheTablesGiveEmptyText) {
  ASSERT_TRUE(table.Load(root.string()));
  // Languages run from 0 to 7, so -1 and 8 are the nearest values on either side and 42 lies well
  // outside. The text name is a valid one, so the empty result comes from the language alone.
  for (int32_t value : {-1, 8, 42}) {
    EXPECT_EQ(table.GetText(TextName::free, static_cast<MyLanguage>(value)), "") << value;
  }
  // The same two edges for the text index: one before the first entry and one past the last.
  for (int32_t index : {-1, static_cast<int32_t>(textNameCount)}) {
    EXPECT_EQ(table.GetText(static_cast<TextName>(index), MyLanguage::ENGLISH), "") << index;
  }
}

TEST_F(TextFolder, MissingAndNonStringTextsShowInEnglishWithOneLogLine) {
  // The first load fills Vietnamese completely. Without it, the later check for left-over texts
  // would prove nothing, as there would be none to keep.
  ASSERT_TRUE(table.Load(root.string()));
  nlohmann::json texts = TaggedTexts(MyLanguage::VIETNAMESE);
  texts.erase("hiThere");
  // A number is not a text and counts as missing, just like the erased key. The unknown key added
  // next is reported but is no text of the table.
  texts["free"] = 3;
  texts["notAKey"] = "x";
  WriteTexts(MyLanguage::VIETNAMESE, texts);

  engine::LogCapture log;
  // Loading reports failure yet still leaves a usable table: good keys keep their translation and
  // the others fall back key by key.
  EXPECT_FALSE(table.Load(root.string()));
  // A reload must not keep the texts of the earlier load; what is missing shows in English.
  EXPECT_EQ(table.GetText(TextName::hiThere, MyLanguage::VIETNAMESE), "en:hiThere");
  EXPECT_EQ(table.GetText(TextName::free, MyLanguage::VIETNAMESE), "en:free");
  EXPECT_EQ(table.GetText(TextName::login, MyLanguage::VIETNAMESE), "vi:login");
  EXPECT_EQ(table.GetText(TextName::hiThere, MyLanguage::ENGLISH), "en:hiThere");

  const auto lines = log.Lines();
  // Two keys are missing but only one line may say so; it lists both, so a badly outdated file
  // does not flood the log.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("missing") != std::string::npos; }),
            1);
  EXPECT_TRUE(log.Has("Texts missing in vi.json: hiThere, free"));
  EXPECT_TRUE(log.Contains("notAKey"));
}

TEST_F(TextFolder, AKeyWrittenTwiceIsNamed) {
  std::string text = TaggedTexts(MyLanguage::JAPANESE).dump();
  // The duplicate goes into the dumped string, right after the opening brace, because a JSON
  // object in memory holds one value per key and could not carry it.
  text.insert(1, "\"free\": \"Free\", ");  // an English copy left before the translation
  WriteRaw(MyLanguage::JAPANESE, text.c_str());
  engine::LogCapture log;
  // A repeated key is only logged; unlike a missing one it does not make the load fail.
  EXPECT_TRUE(table.Load(root.string()));
  EXPECT_TRUE(log.Has("Text keys written twice in ja.json: free"));
}

TEST_F(TextFolder, UnreadableFilesLeaveOnlyThatLanguageInEnglish) {
  struct Case {
    const char* what;
    const char* contents;  // nullptr: no file at all
  };
  // The three cases fail at different stages: opening the file, parsing it, and finding an object
  // in it. The last one is valid JSON of the wrong shape.
  for (const Case& c : {Case{"absent", nullptr}, Case{"not JSON", "{\"tapContinue\": "},
                        Case{"an array", "[\"Tap to continue\"]"}}) {
    SCOPED_TRACE(c.what);
    const fs::path file = root / "text" / "vi.json";
    // The folder is shared by all the cases, so each one either rewrites or removes the file that
    // the case before it left.
    if (c.contents) WriteRaw(MyLanguage::VIETNAMESE, c.contents);
    else fs::remove(file);

    engine::LogCapture log;
    EXPECT_FALSE(table.Load(root.string()));
    EXPECT_TRUE(log.Contains("vi.json"));
    // One line for the whole file is enough; listing every key as missing on top of it would hide
    // the cause.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(table.GetText(TextName::tapContinue, MyLanguage::VIETNAMESE), "en:tapContinue");
    EXPECT_EQ(table.GetText(TextName::login, MyLanguage::THAILAND), "th:login") << "the others keep their own";
  }
}

TEST(MyLanguage, FirstStartChoiceFromTheDeviceLanguage) {
  struct Case {
    const char* device;
    MyLanguage expected;
  };
  // Only the language part decides: region, script and encoding are ignored, with either separator
  // and in either letter case. It must match as a whole, so "jav" is not taken for "ja". Every
  // Chinese variant maps to the one Chinese, and unknown, "C" or empty values give English.
  const Case cases[] = {
      {"ja", MyLanguage::JAPANESE},      {"ja-JP", MyLanguage::JAPANESE},
      {"ko", MyLanguage::KOREAN},        {"ko_KR", MyLanguage::KOREAN},
      {"ru", MyLanguage::RUSSIAN},       {"pt-BR", MyLanguage::PORTUGUESE},
      {"pt_PT.UTF-8", MyLanguage::PORTUGUESE},
      {"zh", MyLanguage::CHINESE},       {"zh-Hans", MyLanguage::CHINESE},
      {"zh-Hant", MyLanguage::CHINESE},  {"zh_TW", MyLanguage::CHINESE},
      {"vi", MyLanguage::VIETNAMESE},    {"VI-vn", MyLanguage::VIETNAMESE},
      {"th", MyLanguage::THAILAND},      {"en-US", MyLanguage::ENGLISH},
      {"fr", MyLanguage::ENGLISH},       {"jv", MyLanguage::ENGLISH},
      {"jav", MyLanguage::ENGLISH},      {"C", MyLanguage::ENGLISH},
      {"", MyLanguage::ENGLISH},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageForDevice(c.device), c.expected) << '"' << c.device << '"';
}

TEST(MyLanguage, FontsAndNames) {
  struct Case {
    MyLanguage language;
    int32_t value;
    const char* name;
    const char* font;
  };
  // Values outside the enum have an empty name but still get a font, so a text always has one to
  // draw with. Chinese and Japanese share the Korean font, Portuguese the English one.
  const Case cases[] = {
      {MyLanguage::ENGLISH, 0, "ENGLISH", "ENFont"},        {MyLanguage::THAILAND, 1, "THAILAND", "THFOnt"},
      {MyLanguage::KOREAN, 2, "KOREAN", "KRFont"},          {MyLanguage::CHINESE, 3, "CHINESE", "KRFont"},
      {MyLanguage::VIETNAMESE, 4, "VIETNAMESE", "VIFont"},  {MyLanguage::RUSSIAN, 5, "RUSSIAN", "RUFont"},
      {MyLanguage::JAPANESE, 6, "JAPANESE", "KRFont"},      {MyLanguage::PORTUGUESE, 7, "PORTUGUESE", "ENFont"},
      {static_cast<MyLanguage>(8), 8, "", "ENFont"},        {static_cast<MyLanguage>(-1), -1, "", "ENFont"},
  };
  for (const Case& c : cases) {
    // The number is what the settings store as the current language, so reordering the enum would
    // change the language of existing players.
    EXPECT_EQ(static_cast<int32_t>(c.language), c.value);
    EXPECT_EQ(MyLanguageName(c.language), c.name) << c.value;
    EXPECT_EQ(FontName(c.language), c.font) << c.value;
  }
}

// A multiset ignores order but counts repeats. The Japanese text for getLvCats puts {1} before {0}
// and still equals the English set, while a text using {0} twice would differ from one using it
// once.
std::multiset<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder(R"(\{\d+\})");
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
    found.insert(it->str());
  }
  return found;
}

TEST(ShippedTexts, EveryLanguageHasItsOwnTextOfEveryKeyWithTheSamePlaceholders) {
  LanguageDefine table;
  engine::LogCapture log;
  ASSERT_TRUE(table.Load(PURRLOX_CONTENT_DIR));
  // A silent load means the shipped files have no missing, unknown or repeated keys, since each of
  // those is logged.
  EXPECT_TRUE(log.Lines().empty());
  // Keys whose text is the same in every language (a name, a mark, a number sign).
  const std::set<std::string> sameEverywhere = {"threeDots", "catsCollector", "ok"};
  // Short labels that are still words of their own in every language.
  const std::set<std::string> shortButTranslated = {"boosters"};
  for (std::size_t i = 0; i < textNameCount; ++i) {
    const auto name = static_cast<TextName>(i);
    const std::string& english = table.GetText(name, MyLanguage::ENGLISH);
    EXPECT_FALSE(english.empty()) << textNameKeys[i];
    for (MyLanguage language : allLanguages) {
      if (language == MyLanguage::ENGLISH) continue;
      const std::string& text = table.GetText(name, language);
      // A placeholder lost in translation would drop its value from the shown text, and an extra
      // one would stay visible as braces.
      EXPECT_EQ(Placeholders(english), Placeholders(text)) << MyLanguageName(language) << " " << textNameKeys[i];
      // Written for the language, not copied: a few short labels may match English.
      const std::string key(textNameKeys[i]);
      // Keys listed as short but translated must differ from English in every language. Other
      // texts are compared only above 12 characters and not for Portuguese: "Free" with 4 is
      // skipped, "All cats {0}% off " with 18 is checked.
      if (shortButTranslated.count(key) ||
          (!sameEverywhere.count(key) && english.size() > 12 && language != MyLanguage::PORTUGUESE)) {
        EXPECT_NE(text, english) << MyLanguageName(language) << " " << textNameKeys[i] << " is English";
      }
    }
  }
  // Callers append to these two, so their trailing blank matters.
  EXPECT_EQ(table.GetText(TextName::finishEarningInscrease, MyLanguage::ENGLISH), "Fish earnings increase {0}% ");
  EXPECT_EQ(table.GetText(TextName::allCatsOff, MyLanguage::ENGLISH), "All cats {0}% off ");
  // The last character alone is checked, so the translation may be reworded as long as the blank
  // stays.
  EXPECT_EQ(table.GetText(TextName::allCatsOff, MyLanguage::VIETNAMESE).back(), ' ');
  EXPECT_EQ(table.GetText(TextName::getLvCats, MyLanguage::JAPANESE), "Lv.{1}のネコを{0}匹手に入れる");
}

TEST(ShippedTexts, StoriesNameKnownKeys) {
  std::ifstream file(fs::path(PURRLOX_CONTENT_DIR) / "text" / "stories.json");
  ASSERT_TRUE(file);
  const auto json = nlohmann::json::parse(file);
  std::set<int> ids;
  for (const auto& story : json.at("stories")) {
    const int id = story.at("id").get<int>();
    // Inserting into a set reports whether the id was new, which catches a repeated story that the
    // final comparison of sets would miss.
    EXPECT_TRUE(ids.insert(id).second) << "story " << id << " twice";
    ASSERT_FALSE(story.at("pages").empty()) << "story " << id;
    for (const auto& page : story.at("pages")) {
      // Pages hold text keys as plain strings; a misspelt one would find no text, so each must
      // resolve to a known name.
      EXPECT_TRUE(TextNameFromKey(page.get<std::string>())) << "story " << id << ": " << page;
    }
  }
  EXPECT_EQ(ids, (std::set<int>{1, 2, 3}));
}

}  // namespace
}  // namespace purrlox
