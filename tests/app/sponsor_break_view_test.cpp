// The desktop sponsor break: drawn over the garden, closed by the player.
#include <gtest/gtest.h>

#include <sstream>

#include "app/driver.h"
#include "app/game.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/my_money.h"
#include "game/ads/sponsor_break_view.h"
#include "game/core/singletons.h"
#include "../engine/test_engine.h"

using namespace purrlox;

namespace {
// Runs a game with its own data folder. The constructor already takes one step, so the scene can
// be searched straight away.
struct WindowedGame {
  std::filesystem::path dir = testing_support::FreshDir("break");
  std::unique_ptr<Game> game;
  WindowedGame() {
    Options o;
    o.headless = false;  // the player closes the break, as in the window
    o.dataDir = dir.string();
    o.contentDir = PURRLOX_CONTENT_DIR;
    game = std::make_unique<Game>(o);
    game->Step();
  }
  ~WindowedGame() {
    // The game goes before its folder, so nothing of it is still using the files when they are
    // removed.
    game.reset();
    std::filesystem::remove_all(dir);
  }
  engine::Engine& e() { return game->engine(); }
  engine::GameObject* Find(const char* name) { return e().scene.Find(name); }
  void Press(const char* name) {
    auto* o = Find(name);
    ASSERT_NE(o, nullptr) << name;
    // A failed ASSERT leaves only this helper, not the calling test. The step after the click lets
    // the game act on it.
    ASSERT_TRUE(o->GetComponent<engine::Button>()->Click());
    game->Step();
  }
  void Run(double seconds) {
    // Counts 60 steps to a second: 5.2 s are 312 steps.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) game->Step();
  }
  // Starts a rewarded break; its result lands in `result`.
  void Show() {
    // Each break gets a new, empty result. The callback holds its own pointer to it, so a late
    // call from an earlier break cannot write into the next one's.
    result = std::make_shared<std::optional<bool>>();
    auto out = result;
    EXPECT_TRUE(MySingleton<MyMoney>::Instance(e())->ShowRewardAds([out](bool ok) { *out = ok; }));
    game->Step();
  }
  std::shared_ptr<std::optional<bool>> result;
};
}  // namespace

TEST(SponsorBreakView, WatchedToTheEndRewardsAndClosingEarlySkips) {
  WindowedGame g;
  EXPECT_EQ(g.Find("sponsorBreak"), nullptr) << "hidden until a break runs";
  g.Show();
  ASSERT_NE(g.Find("sponsorBreak"), nullptr);
  EXPECT_NE(g.Find("sponsorSkipBtn"), nullptr);
  EXPECT_EQ(g.Find("sponsorCloseBtn"), nullptr) << "the close button waits for the countdown";
  EXPECT_FALSE(g.Find("sponsorTip")->GetComponent<engine::Text>()->text.empty());
  g.Run(5.2);
  ASSERT_NE(g.Find("sponsorCloseBtn"), nullptr);
  g.Press("sponsorCloseBtn");
  g.Run(0.2);
  EXPECT_EQ(g.Find("sponsorBreak"), nullptr);
  ASSERT_TRUE(g.result->has_value());
  // The first star follows the shared pointer, the second reads the optional, which must hold a
  // value.
  EXPECT_TRUE(**g.result);

  g.Show();
  g.Run(1);
  g.Press("sponsorSkipBtn");
  g.Run(0.2);
  ASSERT_TRUE(g.result->has_value());
  EXPECT_FALSE(**g.result) << "closed early: no reward";
}
