// The real window loop under SDL's dummy video driver: its frames go through the
// same game step as the headless driver, so the outside services start and tick.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/game.h"
#include "app/window.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/engine.h"
#include "game/ads/my_money.h"
#include "game/ads/remote_setting_variables.h"
#include "game/core/singletons.h"
#include "services/service_hub.h"
#include "../engine/test_engine.h"

using namespace purrlox;

TEST(WindowLoop, FramesStartTheServicesAndTickTheSponsorBreak) {
  const std::filesystem::path dir = testing_support::FreshDir("window");
  std::ofstream(dir / "remote.json") << R"({"admob_order": 1})";
  engine::sdl::UseHeadlessDrivers();
  {
    Options o;
    o.dataDir = (dir / "data").string();
    o.contentDir = PURRLOX_CONTENT_DIR;
    o.serviceOverrides = {"remoteConfig.source=" + (dir / "remote.json").string()};
    WindowApp app(o);
    std::string error;
    ASSERT_TRUE(app.Open(error)) << error;
    Game& game = *app.RunningGame();

    // The remote settings are fetched and applied within a few frames.
    for (int i = 0; i < 300 && RemoteSettingVariables::admob_order != 1; ++i) {
      ASSERT_TRUE(app.Frame());
      SDL_Delay(5);
    }
    EXPECT_EQ(RemoteSettingVariables::admob_order, 1);

    // A sponsor break's countdown runs on the window's frames.
    auto result = std::make_shared<std::optional<bool>>();
    ASSERT_TRUE(MySingleton<MyMoney>::Instance(game.engine())->ShowRewardAds([result](bool ok) { *result = ok; }));
    services::SponsorBreak& sponsor = game.services().Break();
    ASSERT_TRUE(sponsor.IsShowing());
    for (int i = 0; i < 10; ++i) {
      ASSERT_TRUE(app.Frame());
      SDL_Delay(10);
    }
    EXPECT_GT(sponsor.Elapsed(), 0.05) << "the break's countdown never advanced";
    EXPECT_LT(sponsor.Countdown(), 6);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
