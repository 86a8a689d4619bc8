// The language through the real game and driver: the first-start choice from
// --lang, its survival across starts, and the language popup's texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/commands.h"
#include "app/driver.h"
#include "app/game.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "../engine/test_engine.h"

using namespace purrlox;
using nlohmann::json;

namespace {

// "test-show NAME" shows a hidden object, standing in for the settings window
// that opens the language popup in the game.
void RegisterShowCommand() {
  Commands()["test-show"] = [](CommandContext& c) {
    for (auto& o : c.game.engine().scene.Objects())
      if (!c.args.empty() && o->name == c.args[0] && !o->IsDestroyed()) {
        o->SetActive(true);
        c.game.Step();
        return true;
      }
    c.error = "no object to show";
    return false;
  };
}

struct Sessions {
  std::filesystem::path dir = testing_support::FreshDir("language");
  ~Sessions() { std::filesystem::remove_all(dir); }

  // Runs a session with device language `lang`; returns its output lines as JSON.
  std::vector<json> Run(const std::string& lang, const std::string& script) {
    RegisterShowCommand();
    Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.contentDir = PURRLOX_CONTENT_DIR;
    o.now = "2026-03-10T12:00:00";
    o.lang = lang;
    std::istringstream in(script);
    std::ostringstream out, errStream;
    EXPECT_EQ(RunHeadless(o, in, out, errStream), 0) << errStream.str();
    std::vector<json> lines;
    std::istringstream read(out.str());
    for (std::string line; std::getline(read, line);) lines.push_back(json::parse(line));
    return lines;
  }
};

std::string TextNamed(const json& texts, const std::string& name) {
  for (const json& t : texts)
    if (t["name"] == name) return t["text"];
  return "<none>";
}

TEST(LanguageSession, FirstStartTakesTheDeviceLanguageAndLaterStartsKeepIt) {
  Sessions s;
  engine::LogCapture log;
  auto first = s.Run("vi", "frames 2\ntest-show languagePopup\ntexts\ndump\n");
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(TextNamed(first[0], "languageCloseText"), "Xong");
  EXPECT_EQ(first[1]["prefs"]["CurrentLanguage"], 4);
  EXPECT_TRUE(log.Has("Language = VIETNAMESE"));
  log.Clear();

  auto second = s.Run("ja", "frames 2\ntest-show languagePopup\ntexts\ndump\n");
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(TextNamed(second[0], "languageCloseText"), "Xong");
  EXPECT_EQ(second[1]["prefs"]["CurrentLanguage"], 4);
  EXPECT_FALSE(log.Contains("Language = "));
}

TEST(LanguageSession, PickingALanguageInThePopupIsStoredOnClose) {
  Sessions s;
  auto lines = s.Run("vi",
                     "frames 2\ntest-show languagePopup\npress languageBtn0\npress languageCloseBtn\ndump\n"
                     "test-show languagePopup\ntexts\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["prefs"]["CurrentLanguage"], 0);
  EXPECT_EQ(TextNamed(lines[1], "languageCloseText"), "Done");
  EXPECT_EQ(s.Run("vi", "frames 1\ndump\n")[0]["prefs"]["CurrentLanguage"], 0);
}

}  // namespace
