// The display page's interface scale on the real garden: the interface grows and
// shrinks with it, the top bar's panels never overlap, and the settings and save
// windows, close buttons included, stay whole on screen at every scale, on a
// phone-shaped and on a desktop-shaped play area.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "../garden/garden_view_fixture.h"

using garden_test::GardenView;

namespace {
void Press(GardenView& g, const std::string& name, int times = 1) {
  for (int i = 0; i < times; ++i) ASSERT_TRUE(g.Any(name)->GetComponent<engine::Button>()->Click()) << name;
}
}  // namespace

TEST(DisplayOptions, TheInterfaceScaleActsOnTheScreenAndWindowsStayOnIt) {
  // 1920 x 1080 plays in a centred 608 x 1080 column.
  for (engine::Vec2 screen : {engine::Vec2{540, 960}, engine::Vec2{608, 1080}}) {
    SCOPED_TRACE(std::to_string(screen.x));
    GardenView g(screen);
    const float base = g.ScreenRectOf("quickBuyButton").w;
    // The settings button's row waits for the tutorial; shown here as after it.
    g.Any("topPanel")->SetActive(true);
    g.Any("settingPopup")->SetActive(true);
    Press(g, "settingsDisplayTab");
    struct Step {
      const char* button;
      int presses, percent;
    };
    for (Step step : {Step{"uiScaleUpBtn", 6, 150}, Step{"uiScaleDownBtn", 8, 80}}) {
      Press(g, step.button, step.presses);  // one press past the end changes nothing
      g.Frames(2);
      EXPECT_EQ(g.e().settings.GetInt("UiScale"), step.percent);
      EXPECT_NEAR(g.ScreenRectOf("quickBuyButton").w / base, step.percent / 100.0f, 0.01f);
      const engine::Rect level = g.ScreenRectOf("levelPanel"), gold = g.ScreenRectOf("goldPanel"),
                         setting = g.ScreenRectOf("settingBtn"), gem = g.ScreenRectOf("gemPanel");
      EXPECT_GE(level.x, 0);
      EXPECT_LE(level.x + level.w, gold.x) << "at " << step.percent;
      EXPECT_LE(gold.x + gold.w, setting.x) << "at " << step.percent;
      EXPECT_LE(setting.x + setting.w, gem.x) << "at " << step.percent;
      EXPECT_LE(gem.x + gem.w, screen.x + 0.5f) << "at " << step.percent;
      for (const char* popup : {"settingPopup", "backupListPopup", "fileDialogPopup", "statisticsPopup"})
        g.Any(popup)->SetActive(true);
      g.Frames(30);  // past the opening animation
      for (const char* window :
           {"settingWindow", "backupListPopupWindow", "fileDialogPopupWindow", "statisticsPopupWindow",
            "closeSettingBtn", "closeBackupListBtn", "closeFileDialogBtn", "closeStatisticsBtn"}) {
        const engine::Rect r = g.ScreenRectOf(window);
        EXPECT_GE(r.x, 0) << window << " at " << step.percent;
        EXPECT_GE(r.y, 0) << window << " at " << step.percent;
        EXPECT_LE(r.x + r.w, screen.x + 0.5f) << window << " at " << step.percent;
        EXPECT_LE(r.y + r.h, screen.y + 0.5f) << window << " at " << step.percent;
      }
    }
  }
}

// Touches, not button calls: the settings' tabs and entries and every save window's
// close button answer a tap at their place on screen.
TEST(DisplayOptions, TheTabsEntriesAndCloseButtonsAnswerTouches) {
  GardenView g;
  auto tap = [&](const std::string& name) {
    const engine::Rect r = g.ScreenRectOf(name);
    const engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    g.Pointer(engine::PointerPhase::Down, at);
    g.Pointer(engine::PointerPhase::Up, at);
    g.Frames(20);  // past the opening and closing animations
  };
  g.Any("settingPopup")->SetActive(true);
  g.Frames(20);
  tap("settingsSavesTab");
  ASSERT_TRUE(g.Any("settingsSavesPage")->activeSelf());
  EXPECT_FALSE(g.Any("settingsGeneralPage")->activeSelf());
  struct Window {
    const char* entry;
    const char* popup;
    const char* close;
  };
  for (Window w : {Window{"restoreBackupBtn", "backupListPopup", "closeBackupListBtn"},
                   Window{"loadFileBtn", "fileDialogPopup", "closeFileDialogBtn"},
                   Window{"statisticsBtn", "statisticsPopup", "closeStatisticsBtn"}}) {
    tap(w.entry);
    ASSERT_TRUE(g.Any(w.popup)->activeSelf()) << w.entry;
    tap(w.close);
    EXPECT_FALSE(g.Any(w.popup)->activeSelf()) << w.close;
  }
  tap("closeSettingBtn");
  EXPECT_FALSE(g.Any("settingPopup")->activeSelf());
}
