// The localisation components in a scene built by the language builder: the
// first-start choice, fonts, self-filling texts and pictures, and the language popup.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/test_engine.h"
#include "game/core/singletons.h"
#include "game/persistence/settings_keys.h"
#include "game/scenes/garden_scene.h"
#include "game/ui/language_builder.h"
#include "game/ui/language_button.h"
#include "game/core/language_controller.h"
#include "game/core/language_image.h"
#include "game/ui/language_popup.h"
#include "game/core/language_text.h"
#include "game/core/service_extension.h"

using namespace purrlox;
using purrlox::TextName;

namespace {

constexpr const char* kScene = "LanguageScene";

// A scene of the language builder after a text "greeting" (key `free`) that an
// earlier builder made, so it is enabled before the controller has started.
struct LanguageScene {
  testing_support::TestEngine t;
  engine::LogCapture log;

  // The device language and the stored choice are set before the scene loads, because the
  // controller reads them when it starts. Leaving the stored value out makes it a first start.
  explicit LanguageScene(const std::string& device = "en", std::optional<int> stored = {}) {
    t->deviceLanguage = device;
    if (stored) t->settings.SetInt(PrefKey::CurrentLanguage, *stored);
    // The builder is registered and not run directly, so a test can load the same scene again and
    // have everything built a second time.
    t->RegisterScene(kScene, [](engine::Engine& e) {
      auto* canvas = e.scene.CreateObject("HudCanvas");
      canvas->AddComponent<engine::Canvas>();
      AddText(e, "greeting", canvas, TextName::free);
      GardenParts parts;
      BuildLanguage(e, parts);
    });
    t->LoadScene(kScene);
    // One frame lets the components start, so the language is chosen before a test looks at
    // anything.
    t->Frame(1.0f / 60);
  }

  // The font begins as "SceneFont", a name no language uses, so a text whose font was never
  // updated is easy to tell. It is static because the scene builder calls it as well as a test.
  static engine::Text* AddText(engine::Engine& e, const std::string& name, engine::GameObject* parent, TextName key) {
    auto* o = engine::CreateUiObject(e.scene, name, parent);
    auto* text = o->AddComponent<engine::Text>();
    text->font = "SceneFont";
    o->AddComponent<LanguageText>()->textName = key;
    return text;
  }

  // Destroyed objects can still be in the list after a reload, so they are skipped. An unknown
  // name gives null, which TextOf does not check.
  engine::GameObject* Named(const std::string& name) const {
    for (auto& o : t.e->scene.Objects())
      if (o->name == name && !o->IsDestroyed()) return o.get();
    return nullptr;
  }
  engine::Text* TextOf(const std::string& name) const { return Named(name)->GetComponent<engine::Text>(); }
  LanguageController* Controller() { return SimpleSingleton<LanguageController>::Instance(*t); }
  // The default of -100 is no language value, so a setting that was never written cannot be
  // mistaken for English, which is 0.
  int Stored() { return t->settings.GetInt(PrefKey::CurrentLanguage, -100); }
  void Press(const std::string& name) {
    ASSERT_TRUE(Named(name)->GetComponent<engine::Button>()->Click()) << name;
    t->Frame(1.0f / 60);
  }
  void OpenPopup() {
    Named("languagePopup")->SetActive(true);
    t->Frame(1.0f / 60);
  }
};

TEST(LanguageController, FirstStartChoosesFromTheDeviceLanguage) {
  struct Case {
    const char* device;
    int stored;
    const char* name;
    const char* font;
    const char* text;
  } cases[] = {
      {"ja-JP", 6, "JAPANESE", "KRFont", "無料"},     {"vi", 4, "VIETNAMESE", "VIFont", "Miễn phí"},
      {"th_TH", 1, "THAILAND", "THFOnt", "ฟรี"},     {"zh-Hant", 3, "CHINESE", "KRFont", "免费"},
      {"ru", 5, "RUSSIAN", "RUFont", "Бесплатно"}, {"fr-FR", 0, "ENGLISH", "ENFont", "Free"},
  };
  // Each case runs a whole first start: the device language is turned into a stored number, a log
  // line, a font and a text. For "fr-FR", which has no translation, the result is 0 and English.
  for (const Case& c : cases) {
    LanguageScene s(c.device);
    EXPECT_EQ(s.Stored(), c.stored) << c.device;
    EXPECT_TRUE(s.log.Has(std::string("Language = ") + c.name)) << c.device;
    EXPECT_EQ(s.Controller()->currentFont, c.font) << c.device;
    // The text was enabled before the choice; it follows it all the same.
    EXPECT_EQ(s.TextOf("greeting")->text, c.text) << c.device;
    EXPECT_EQ(s.TextOf("greeting")->font, c.font) << c.device;
  }
}

TEST(LanguageController, StoredLanguageIsKeptAndFontsFollowIt) {
  // The device says Vietnamese but Russian is stored. The stored value wins, and the missing log
  // line shows that no new choice was made.
  LanguageScene s("vi", 5);
  EXPECT_EQ(s.Stored(), 5);
  EXPECT_FALSE(s.log.Contains("Language = "));
  EXPECT_EQ(s.TextOf("greeting")->text, "Бесплатно");

  const std::pair<int, const char*> fonts[] = {{0, "ENFont"}, {1, "THFOnt"}, {2, "KRFont"}, {3, "KRFont"},
                                               {4, "VIFont"}, {5, "RUFont"}, {6, "KRFont"}, {7, "ENFont"},
                                               {8, "ENFont"}, {-1, "ENFont"}};
  for (auto [value, font] : fonts) {
    s.t->settings.SetInt(PrefKey::CurrentLanguage, value);
    // The font is worked out again from the stored setting on each call, so changing the setting
    // alone is not enough. The values 8 and -1 belong to no language and get the English font.
    s.Controller()->UpdateFont();
    EXPECT_EQ(s.Controller()->currentFont, font) << value;
  }
}

TEST(LanguageController, StoredValueOutsideTheLanguagesShowsEmptyTexts) {
  // A stored value of 9 counts as a choice already made, so the device language does not replace
  // it. Lookups then give empty text, with the English font as the fallback.
  LanguageScene s("en", 9);
  EXPECT_EQ(s.TextOf("greeting")->text, "");
  EXPECT_EQ(s.TextOf("greeting")->font, "ENFont");
}

TEST(LanguageController, SurvivesReloadsOfTheSceneAndStaysTheOnlyOne) {
  LanguageScene s("vi");
  LanguageController* first = s.Controller();
  // The scene builder runs again here, yet the controller from the first load must remain the only
  // one; a second would leave two objects deciding the font.
  s.t->LoadScene(kScene);
  s.t->Frame(1.0f / 60);
  auto controllers = s.t->scene.FindObjectsOfType<LanguageController>();
  ASSERT_EQ(controllers.size(), 1u);
  EXPECT_EQ(controllers[0], first);
  EXPECT_EQ(s.TextOf("greeting")->text, "Miễn phí");
  EXPECT_EQ(s.TextOf("greeting")->font, "VIFont");
}

TEST(ServiceExtension, UpdateFontNeedsAControllerWithACurrentFont) {
  testing_support::TestEngine t;
  auto* o = t->scene.CreateObject("label");
  auto* text = o->AddComponent<engine::Text>();
  text->font = "SceneFont";
  UpdateFont(*t, *text);
  EXPECT_EQ(text->font, "SceneFont") << "no controller";

  // A controller made by hand has no font names, so its current font stays empty even after it has
  // started. An empty font must not overwrite the one the text has.
  auto* controller = t->scene.CreateObject("LanguageController")->AddComponent<LanguageController>();
  t->Frame(1.0f / 60);
  EXPECT_EQ(controller->currentFont, "");
  UpdateFont(*t, *text);
  EXPECT_EQ(text->font, "SceneFont") << "a controller without fonts";

  controller->ENFont = "ENFont";
  controller->UpdateFont();
  UpdateFont(*text, *text);  // through the component overload
  EXPECT_EQ(text->font, "ENFont");
}

TEST(LanguageImage, ShowsTheFirstPictureWhateverTheLanguage) {
  LanguageScene s("vi");
  EXPECT_EQ(s.Named("languageTitle")->GetComponent<engine::Image>()->sprite, "") << "not started while hidden";
  s.OpenPopup();
  EXPECT_EQ(s.Named("languageTitle")->GetComponent<engine::Image>()->sprite, "art/ui/language_title");

  auto* o = engine::CreateUiObject(s.t->scene, "sign", s.Named("HudCanvas"));
  auto* image = o->AddComponent<engine::Image>();
  image->sprite = "art/ui/sign";
  // This component has an Image but no pictures, while the bare one below has a picture but no
  // Image. Refreshing must cope with both halves missing.
  auto* empty = o->AddComponent<LanguageImage>();
  auto* bare = s.t->scene.CreateObject("bare")->AddComponent<LanguageImage>();
  bare->listSprite = {"art/ui/a"};
  s.t->Frame(1.0f / 60);
  empty->Refresh();
  bare->Refresh();
  EXPECT_EQ(image->sprite, "art/ui/sign") << "an empty list keeps the picture";
}

TEST(LanguagePopup, MarksTheStoredLanguageAndNamesEachLanguageInItself) {
  LanguageScene s("en", 2);
  s.OpenPopup();
  auto* popup = s.Named("languagePopup")->GetComponent<LanguagePopup>();
  ASSERT_EQ(popup->parts.languageButtons.size(), 8u);
  // All eight buttons are checked each time, so a former choice that stays marked fails as surely
  // as a new one left unmarked. The position in the list must equal the language's number.
  auto expectSelected = [&](int selected) {
    for (int i = 0; i < 8; ++i) {
      LanguageButton* b = popup->parts.languageButtons[i];
      ASSERT_EQ(static_cast<int>(b->thisLanguage), i);
      bool on = i == selected;
      EXPECT_EQ(b->parts.thisImage->color, on ? engine::Color(0.5f, 0.5f, 0.5f, 1) : engine::Color(1, 1, 1, 1)) << i;
      EXPECT_EQ(b->parts.overlay->activeSelf(), on) << i;
    }
  };
  expectSelected(2);
  auto nameOf = [&](int i) {
    return popup->parts.languageButtons[i]->gameObject().GetComponentInChildren<engine::Text>(true)->text;
  };
  EXPECT_EQ(nameOf(4), "Tiếng Việt");
  EXPECT_EQ(nameOf(6), "日本語");
  EXPECT_EQ(nameOf(1), "ไทย");

  // The pick moves the mark and the popup's own value at once, while the setting still holds 2.
  s.Press("languageBtn5");
  EXPECT_EQ(static_cast<int>(popup->currentLanguage), 5);
  expectSelected(5);
  EXPECT_EQ(s.Stored(), 2) << "a pick is stored only on closing";
}

TEST(LanguagePopup, ChoosingVietnameseSwitchesShownAndLaterTexts) {
  LanguageScene s("en");
  s.OpenPopup();
  EXPECT_EQ(s.TextOf("languageCloseText")->text, "Done");
  // Clearing the log drops the lines from the scene's start, so those found below come from
  // closing the popup.
  s.log.Clear();
  s.Press("languageBtn4");
  s.Press("languageCloseBtn");
  EXPECT_EQ(s.Stored(), 4);
  EXPECT_FALSE(s.Named("languagePopup")->activeSelf());
  EXPECT_TRUE(s.log.Has("Language close ..."));
  EXPECT_TRUE(s.log.Has("update language = 3")) << "the greeting and the popup's title and close label";
  EXPECT_EQ(s.TextOf("greeting")->text, "Miễn phí");
  EXPECT_EQ(s.TextOf("greeting")->font, "VIFont");

  // The batch holds back waking until the text name is assigned, since that happens after the
  // component is added. No frame runs before the checks, so the text must be filled as soon as it
  // is enabled.
  s.t->scene.BeginBatch();
  engine::Text* later = LanguageScene::AddText(*s.t, "later", s.Named("HudCanvas"), TextName::done);
  s.t->scene.EndBatch();
  EXPECT_EQ(later->text, "Xong");
  EXPECT_EQ(later->font, "VIFont");
  s.OpenPopup();
  EXPECT_EQ(s.TextOf("languageCloseText")->text, "Xong");
}

TEST(LanguagePopup, ClosingWithoutAPickKeepsTheStoredLanguage) {
  LanguageScene s("ja");
  s.OpenPopup();
  // Closing stores the popup's current language, so the popup must take it over from the setting
  // on opening. If it began at 0, closing without a pick would turn Japanese into English.
  s.Press("languageCloseBtn");
  EXPECT_EQ(s.Stored(), 6);
  EXPECT_EQ(s.Controller()->currentFont, "KRFont");
  EXPECT_EQ(s.TextOf("greeting")->text, "無料");
}

}  // namespace
