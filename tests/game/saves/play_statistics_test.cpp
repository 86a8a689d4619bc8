// The statistics' counters gather in memory and reach the settings store with the
// autosave, not on the frame of each count; a save taken in between carries them.
#include <gtest/gtest.h>

#include <variant>

#include "game/persistence/settings_keys.h"
#include "game/saves/play_statistics.h"
#include "game/saves/save_manager.h"
#include "../garden_scene_fixture.h"

using namespace purrlox;

namespace {
int InBundle(const SaveBundle& b, const char* key) {
  for (const auto& [k, v] : b.settings)
    if (k == key) return std::get<int>(v);
  return -1;
}
}  // namespace

TEST(PlayStatistics, CountsReachTheStoreWithTheAutosaveAndEverySaveTakesThem) {
  testing_support::GardenScene g(0.25f);
  engine::Engine& e = g.e();
  auto* stats = e.scene.FindObjectOfType<PlayStatistics>();
  auto* saves = SaveManager::instance(e);
  ASSERT_TRUE(stats && saves);
  g.Run(1);
  const int before = e.settings.GetInt(PrefKey::StatBaskets, 0);
  for (int i = 0; i < 3; ++i) e.events.Raise(CollectFishEvent{});
  g.Run(1);
  EXPECT_EQ(e.settings.GetInt(PrefKey::StatBaskets, 0), before) << "not rewritten on the frame it was counted";
  EXPECT_EQ(stats->Counted(PrefKey::StatBaskets), before + 3) << "what is shown includes what is not stored yet";
  g.Run(30);
  EXPECT_EQ(e.settings.GetInt(PrefKey::StatBaskets, 0), before + 3) << "stored with the autosave";

  e.events.Raise(CollectFishEvent{});
  EXPECT_EQ(InBundle(saves->CaptureBundle(), PrefKey::StatBaskets), before + 4);
}
