// Saves are atomic: killing the process at any moment leaves files that parse.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "engine/engine.h"
#include "game/core/service_center.h"
#include "game/persistence/data_key.h"
#include "game/persistence/data_service.h"
#include "game/persistence/mission_data.h"
#include "game/persistence/player_data.h"
#include "game/persistence/spot_data.h"
#include "game/scenes/garden_scene.h"
#include "../../engine/test_engine.h"

using namespace purrlox;

namespace {
// The child's whole life: it starts a real game in dir and saves records and settings in a loop
// until it is killed. It never returns, so the forked copy cannot run on into the parent's checks.
[[noreturn]] void SaveForever(const std::filesystem::path& dir, int readyFd) {
  auto o = testing_support::Options(dir);
  engine::Engine e(o);
  e.settings.SetInt("Tutorial_2", 1);
  RegisterScenes(e);
  e.LoadScene(kGardenSceneName);
  auto* store = ServiceCenter::instance(e)->GetService<DataService>();
  auto* player = store->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  auto* spots = store->GetSingleData<SpotDataSave>(DataKey::SLOT_DATA);
  for (int i = 0;; ++i) {
    player->Gold += 1;
    spots->list.emplace_back(i % 30 + 1, i, i % 2 == 0);  // files grow, so torn writes would show
    (void)store->SaveAll();
    e.settings.SetString("BACK_UP_SPOT", ToJsonText(*spots));
    (void)e.settings.Save();
    // Sent after the first full pass, so the parent does not kill the child before there are files
    // to examine.
    if (i == 0) {
      char ready = 1;
      (void)!write(readyFd, &ready, 1);  // the files exist from here on
    }
  }
}

template <typename T>
bool Parses(const std::filesystem::path& p) {
  // A missing or empty file gives empty text, which is not JSON and so counts as a failure.
  std::ifstream in(p);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  T record;
  std::string error;
  return FromJsonText(text, record, error);
}
}  // namespace

TEST(KillDuringSave, FilesAlwaysParse) {
  std::mt19937 rng(42);
  for (int round = 0; round < 12; ++round) {
    auto dir = testing_support::FreshDir("kill");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(dir, ready[1]);
    char byte = 0;
    // Blocks until the child has saved once; the kill then lands among later saves.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);
    // A delay from 0 to 59999 microseconds moves the kill to a different point of the loop each
    // round. The fixed seed repeats the same delays, though not the same scheduling.
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 60000));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone before its files are read, and the status proves that
    // the signal ended it.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(Parses<PlayerData>(dir / "DataGame/PData.json")) << "round " << round;
    EXPECT_TRUE(Parses<SpotDataSave>(dir / "DataGame/SpotData.json")) << "round " << round;
    EXPECT_TRUE(Parses<MissionDataList>(dir / "DataGame/MissionData.json")) << "round " << round;
    // Opening the store comes before the check, because it is the opening that moves an unreadable
    // file aside.
    engine::SettingsStore settings(dir / "settings.json");
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.corrupt")) << "round " << round;
    EXPECT_EQ(settings.GetInt("Tutorial_2"), 1);
    std::filesystem::remove_all(dir);
  }
}
