// Kills the game again and again while it saves, then starts it on what is left:
// every file must read whole, hold at least the last save that had completed, and
// no temporary file may survive the next start.
//
//   kill_during_save [--kills N] [--seed S] [--content DIR]
//
// Prints the figures and exits non-zero on any torn or lost file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/core/service_center.h"
#include "game/persistence/data_key.h"
#include "game/persistence/data_service.h"
#include "game/persistence/mission_data.h"
#include "game/persistence/player_data.h"
#include "game/persistence/spot_data.h"
#include "game/scenes/garden_scene.h"

using namespace purrlox;
namespace fs = std::filesystem;

namespace {
engine::EngineOptions Options(const fs::path& dir, const std::string& content) {
  engine::EngineOptions o;
  o.dataRoot = dir;
  o.contentRoot = content;
  o.clockStart = engine::WallClock::Parse("2026-03-10T12:00:00");
  return o;
}

PlayerData* Player(engine::Engine& e) {
  return ServiceCenter::instance(e)->GetService<DataService>()->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
}

// The child: the real game, saving through its save point as fast as it can. After
// each save (records and settings store) it reports the save's number.
[[noreturn]] void SaveForever(const fs::path& dir, const std::string& content, int ackFd) {
  engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
  engine::Engine e(Options(dir, content));
  RegisterScenes(e);
  e.LoadScene(kGardenSceneName);
  e.Frame(1.0f / 60);
  for (int i = 1;; ++i) {
    PlayerData* p = Player(e);
    p->Gold = i;
    p->catShoppingTimes.assign(static_cast<size_t>(i % 200), i);  // files change size, so torn writes show
    e.settings.SetInt("KillTestSave", i);
    ServiceCenter::instance(e)->Save();
    e.Frame(1.0f / 60);  // the settings store is written at the end of the frame
    if (write(ackFd, &i, sizeof i) != sizeof i) _exit(2);
  }
}

template <typename T>
bool ReadRecord(const fs::path& p, T& record) {
  std::ifstream in(p);
  if (!in) return false;
  std::string text((std::istreambuf_iterator<char>(in)), {});
  std::string error;
  return FromJsonText(text, record, error);
}

int CountTemporaries(const fs::path& dir) {
  int n = 0;
  for (const auto& sub : {dir, dir / "DataGame"}) {
    std::error_code ec;
    for (fs::directory_iterator it(sub, ec), end; !ec && it != end; it.increment(ec))
      if (it->path().filename().string().find(".tmp") != std::string::npos) ++n;
  }
  return n;
}
}  // namespace

int main(int argc, char** argv) {
  int kills = 1000;
  unsigned seed = 42;
  std::string content = PURRLOX_CONTENT_DIR;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--kills") kills = std::atoi(argv[i + 1]);
    else if (a == "--seed") seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    else if (a == "--content") content = argv[i + 1];
  }
  std::mt19937 rng(seed);
  const fs::path dir = fs::temp_directory_path() / ("purrlox-kill-" + std::to_string(getpid()));
  fs::remove_all(dir);
  {
    engine::SettingsStore prefs(dir / "settings.json");
    prefs.SetInt("Tutorial_2", 1);
    if (!prefs.Save()) return 2;
  }
  int torn = 0, lost = 0, leftBehind = 0, interruptedWrites = 0, saves = 0;
  for (int round = 0; round < kills; ++round) {
    int ack[2];
    if (pipe(ack) != 0) return 2;
    pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
      close(ack[0]);
      SaveForever(dir, content, ack[1]);
    }
    close(ack[1]);
    int first = 0;
    if (read(ack[0], &first, sizeof first) != sizeof first) {
      std::fprintf(stderr, "round %d: the game did not start\n", round);
      return 2;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // The last save the child reported complete; everything up to it must be on disk.
    int last = first;
    fcntl(ack[0], F_SETFL, O_NONBLOCK);
    for (int n; read(ack[0], &n, sizeof n) == sizeof n;) last = n;
    close(ack[0]);
    saves += last;

    PlayerData player;
    SpotDataSave board;
    MissionDataList missions;
    const bool whole = ReadRecord(dir / "DataGame/PData.json", player) &&
                       ReadRecord(dir / "DataGame/SpotData.json", board) &&
                       ReadRecord(dir / "DataGame/MissionData.json", missions) &&
                       !fs::exists(dir / "settings.json.corrupt");
    engine::SettingsStore prefs(dir / "settings.json");
    if (!whole || prefs.RestoredFromCopy()) {
      ++torn;
      std::fprintf(stderr, "round %d: a torn file\n", round);
    } else if (player.Gold < last || prefs.GetInt("KillTestSave") < last) {
      ++lost;
      std::fprintf(stderr, "round %d: save %d lost (gold %.0f, settings %d)\n", round, last, player.Gold,
                   prefs.GetInt("KillTestSave"));
    }
    interruptedWrites += CountTemporaries(dir) > 0;
    // The next start clears what the interrupted writes left and loads the same game.
    {
      engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
      engine::Engine e(Options(dir, content));
      RegisterScenes(e);
      e.LoadScene(kGardenSceneName);
      e.Frame(1.0f / 60);
      if (CountTemporaries(dir) > 0) ++leftBehind;
      if (Player(e)->Gold < last) ++lost;
      engine::Debug::SetSink(nullptr);
    }
  }
  fs::remove_all(dir);
  std::printf("kills: %d, saves completed: %d, kills that interrupted a write: %d, torn files: %d, lost saves: %d, "
              "temporary files left after the next start: %d\n",
              kills, saves, interruptedWrites, torn, lost, leftBehind);
  return torn + lost + leftBehind == 0 ? 0 : 1;
}
