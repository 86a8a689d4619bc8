// A hidden window is shown through ShowChecked: it wakes there and checks its
// parts, so a half-wired one stays hidden, and one under a hidden parent is not
// reported as running before it could check them.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "test_engine.h"

namespace {
struct Window : engine::Component {
  struct Parts {
    engine::GameObject* title = nullptr;
    std::array<engine::GameObject*, 2> rows{};
  };
  Parts parts;
  int wakes = 0;
  void Awake() override {
    ++wakes;
    engine::CheckParts(*this, "Window", {{"title", parts.title}, {"rows", engine::EveryPart(parts.rows)}});
  }
};
}  // namespace

TEST(ShowChecked, AWindowShowsOnlyWhenItRunsWithEveryPart) {
  struct Case {
    const char* label;
    bool rowWired;
    bool parentShown;
    bool shows;   // ShowChecked answers true
    bool hidden;  // the window's own object is hidden again
  };
  const Case cases[] = {
      {"wired", true, true, true, false},
      {"a row missing", false, true, false, true},
      {"under a hidden parent", true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testing_support::TestEngine t;
    auto& s = t->scene;
    engine::LogCapture log;
    engine::GameObject* parent = s.CreateObject("canvas");
    parent->SetActive(c.parentShown);
    engine::GameObject* root = s.CreateObject("listPopup", parent);
    root->SetActive(false);
    auto* w = root->AddComponent<Window>();
    w->parts.title = s.CreateObject("title", root);
    w->parts.rows = {s.CreateObject("row0", root), c.rowWired ? s.CreateObject("row1", root) : nullptr};
    for (int call = 0; call < 2; ++call) {
      EXPECT_EQ(engine::ShowChecked(*w), c.shows);
      EXPECT_EQ(root->activeSelf(), !c.hidden);
    }
    EXPECT_EQ(w->wakes, c.parentShown ? 1 : 0) << "it wakes once, when first shown";
    EXPECT_EQ(log.Contains("listPopup: Window is missing its part rows"), !c.rowWired);
    EXPECT_FALSE(log.Contains("missing its part title"));
  }
}
