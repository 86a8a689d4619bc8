// The main screen's parts are checked once when it wakes: a missing one is an error
// naming the object and the part, and the screen stays disabled.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ui/main_game_ui.h"
#include "../../engine/test_engine.h"

using namespace purrlox;

namespace {
// Builds a fully wired screen in which each part has its own object under the root. A part that
// the screen starts to require must be added here too, or the case with nothing missing fails.
MainGameUI::Parts AllParts(engine::Scene& s, engine::GameObject* root) {
  auto text = [&](const char* n) { return s.CreateObject(n, root)->AddComponent<engine::Text>(); };
  auto object = [&](const char* n) { return s.CreateObject(n, root); };
  MainGameUI::Parts p;
  p.goldText = text("goldText");
  p.gemText = text("gemText");
  p.goldAvgText = text("goldAvgText");
  p.levelText = text("levelText");
  // The multiplier label's holder is shown and hidden with it.
  p.x2Text = s.CreateObject("x2Text", object("x2Label"))->AddComponent<engine::Text>();
  p.gameNotification = object("gameNotification");
  p.notificationText = text("notificationText");
  p.playerNameText = text("playerNameText");
  p.levelProgress = object("levelProgress")->AddComponent<engine::Slider>();
  p.goldIcon = object("goldIcon");
  p.gemIcon = object("gemIcon");
  p.topBar = object("topBar");
  p.topPanel = object("topPanel");
  p.roomBtn = object("roomBtn");
  p.yardBtn = object("yardBtn");
  p.notifyRoom = object("notifyRoom");
  p.profilePic = object("profilePic")->AddComponent<engine::Image>();
  p.catImage = object("catImage");
  return p;
}
}  // namespace

TEST(MainScreenParts, AMissingPartIsReportedByNameWhenTheScreenWakes) {
  struct Case {
    const char* missing;  // empty: every part is wired
    std::function<void(MainGameUI::Parts&)> unwire;
  };
  // The cases take away one part each, of three kinds: a text, a slider and a plain object. The
  // empty name is the control case and shows that the check passes a complete screen.
  const Case cases[] = {
      {"", [](MainGameUI::Parts&) {}},
      {"goldText", [](MainGameUI::Parts& p) { p.goldText = nullptr; }},
      {"levelProgress", [](MainGameUI::Parts& p) { p.levelProgress = nullptr; }},
      {"catImage", [](MainGameUI::Parts& p) { p.catImage = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    testing_support::TestEngine t;
    auto& s = t->scene;
    engine::LogCapture log;
    // The parts can only be assigned after the component is added. The batch delays waking until
    // both are done; otherwise the check would run on empty parts and report every case as broken.
    s.BeginBatch();
    engine::GameObject* root = s.CreateObject("HudCanvas");
    MainGameUI::Parts parts = AllParts(s, root);
    // The part is cleared in the local copy before it is handed over, so its object still exists
    // in the scene. The check therefore goes by the pointer and not by a search for the name.
    c.unwire(parts);
    auto* ui = root->AddComponent<MainGameUI>();
    ui->parts = parts;
    s.EndBatch();
    // A frame is needed because starting comes after waking; without it the complete screen would
    // not yet count as started.
    t->Frame(1.0f / 60);
    const std::string missing = c.missing;
    if (missing.empty()) {
      EXPECT_TRUE(ui->isActiveAndEnabled());
      EXPECT_TRUE(ui->IsStarted());
      EXPECT_FALSE(log.Contains("is missing its part"));
    } else {
      EXPECT_TRUE(log.Contains("HudCanvas: MainGameUI is missing its part " + missing));
      // goldAvgText is wired in all the cases, so a message naming it would mean the check
      // complains about parts that are present.
      EXPECT_FALSE(log.Contains("missing its part goldAvgText")) << "only the missing part is named";
      EXPECT_FALSE(ui->enabled()) << "a half-wired screen does not run";
    }
  }
}
