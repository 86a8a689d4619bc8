// The loading screen: the garden loads in the background behind the opening, the
// bar ends full, and the opening closes over the garden with FinishOpeningEvent.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/core/game_events.h"
#include "game/onboarding/loading.h"
#include "game/onboarding/opening.h"
#include "game/scenes/garden_scene.h"
#include "game/scenes/loading_scene.h"
#include "../../engine/test_engine.h"

namespace {

// Steps the real loading scene by hand, 0.1 s a frame: first until the garden is the active scene,
// then one frame for the full bar, then two seconds in which the opening closes.
TEST(Loading, GardenLoadsBehindTheOpeningWhichClosesOverItAndAnnouncesTheEnd) {
  auto dir = testing_support::FreshDir("loading");
  {
    engine::Engine e(testing_support::Options(dir));
    purrlox::RegisterScenes(e);
    struct Probe : engine::EventListener<purrlox::FinishOpeningEvent> {
      int seen = 0;
      void OnMMEvent(const purrlox::FinishOpeningEvent&) override { ++seen; }
    } probe;
    e.events.Subscribe<purrlox::FinishOpeningEvent>(&probe, &probe);
    ASSERT_TRUE(e.LoadScene(purrlox::kLoadingSceneName));
    e.Frame(0.1f);
    EXPECT_EQ(e.targetFrameRate, 30);
    auto* loading = e.scene.FindObjectOfType<purrlox::Loading>();
    ASSERT_NE(loading, nullptr);
    // The loading component and its bar are read only until the closing frames run; after those
    // the Opening is gone.
    engine::GameObject* bar = loading->parts.progressBar;
    // Half a second of waiting, then the load runs a step a frame.
    std::vector<float> seen;
    // At most 3 s of game time. The bar is sampled after each frame, so the last sample belongs to
    // the frame that made the garden active and the one before it to a load still running.
    for (int i = 0; i < 30 && e.ActiveSceneName() != purrlox::kGardenSceneName; ++i) {
      e.Frame(0.1f);
      seen.push_back(bar->transform.localScale.x);
    }
    ASSERT_EQ(e.ActiveSceneName(), purrlox::kGardenSceneName);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_LT(seen[seen.size() - 2], 1.0f) << "the bar followed the load's progress";
    e.Frame(0.1f);
    EXPECT_TRUE(loading->callOpen);
    EXPECT_EQ(bar->transform.localScale.x, 1.0f) << "the bar ends full even when the last progress seen was below 1";
    EXPECT_NE(e.scene.Find("Opening"), nullptr) << "the opening stays over the garden while it closes";
    EXPECT_NE(e.scene.Find("ServiceCenter"), nullptr);
    for (int i = 0; i < 20; ++i) e.Frame(0.1f);
    EXPECT_EQ(e.scene.Find("Opening"), nullptr);
    EXPECT_EQ(probe.seen, 1);
    EXPECT_EQ(e.targetFrameRate, 60);
    // The probe is declared after the engine and so destroyed before it; it has to leave the event
    // list while both still exist.
    e.events.Unsubscribe<purrlox::FinishOpeningEvent>(&probe);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
