// The display page's interface scale on the real garden: the main screen grows
// and shrinks with it, and the settings and save windows stay whole on screen at
// every scale, on a phone-shaped and on a desktop-shaped play area.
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
    const float base = g.ScreenRectOf("settingBtn").w;
    g.Any("settingPopup")->SetActive(true);  // the main screen's button waits for the tutorial
    Press(g, "settingsDisplayTab");
    struct Step {
      const char* button;
      int presses, percent;
    };
    for (Step step : {Step{"uiScaleUpBtn", 6, 150}, Step{"uiScaleDownBtn", 8, 80}}) {
      Press(g, step.button, step.presses);  // one press past the end changes nothing
      g.Frames(2);
      EXPECT_EQ(g.e().settings.GetInt("UiScale"), step.percent);
      EXPECT_NEAR(g.ScreenRectOf("settingBtn").w / base, step.percent / 100.0f, 0.01f);
      for (const char* popup : {"settingPopup", "backupListPopup", "fileDialogPopup", "statisticsPopup"})
        g.Any(popup)->SetActive(true);
      g.Frames(30);  // past the opening animation
      for (const char* window :
           {"settingWindow", "backupListPopupWindow", "fileDialogPopupWindow", "statisticsPopupWindow"}) {
        const engine::Rect r = g.ScreenRectOf(window);
        EXPECT_GE(r.x, 0) << window << " at " << step.percent;
        EXPECT_GE(r.y, 0) << window << " at " << step.percent;
        EXPECT_LE(r.x + r.w, screen.x + 0.5f) << window << " at " << step.percent;
        EXPECT_LE(r.y + r.h, screen.y + 0.5f) << window << " at " << step.percent;
      }
    }
  }
}
