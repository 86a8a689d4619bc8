// Headless runs repeat exactly: the same script with remote settings from a file and
// simulated video kits with load delays gives the same dumps, byte for byte, in
// twenty runs of the real program started at the same time (so they compete for
// the machine as a loaded CI box would).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../engine/test_engine.h"

namespace {
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST(Determinism, TheSameScriptGivesIdenticalDumpsInTwentyParallelRuns) {
  const std::filesystem::path dir = testing_support::FreshDir("determinism");
  std::ofstream(dir / "remote.json") << R"({"admob_order": 1, "free_upgrade_times": 7})";
  std::ofstream(dir / "run.script") << "dump\nwait 0.9\ndump\nwait 0.2\ndump\nwait 1\ndump\n";
  const std::string services = " --service remoteConfig.source=" + (dir / "remote.json").string() +
                               " --service ads.A.enabled=true --service ads.C.enabled=true"
                               " --service ads.D.enabled=true";
  constexpr int kRuns = 20;
  std::vector<std::thread> runs;
  std::vector<int> status(kRuns, -1);
  for (int i = 0; i < kRuns; ++i)
    runs.emplace_back([&, i] {
      const std::string run = (dir / ("run" + std::to_string(i))).string();
      const std::string command = std::string(PURRLOX_BINARY) + " --headless --now 2026-03-10T12:00:00 --data-dir " +
                                  run + " --script " + (dir / "run.script").string() + services + " > " + run +
                                  ".out 2>/dev/null";
      status[i] = std::system(command.c_str());
    });
  for (auto& t : runs) t.join();

  const std::string first = ReadAll(dir / "run0.out");
  for (int i = 0; i < kRuns; ++i) {
    EXPECT_EQ(status[i], 0) << "run " << i;
    EXPECT_EQ(ReadAll(dir / ("run" + std::to_string(i) + ".out")), first) << "run " << i << " differs";
  }

  std::vector<nlohmann::json> dumps;
  std::istringstream lines(first);
  for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(dumps.size(), 4u);
  // The fetch was waited for: the file's values hold from the first command on.
  EXPECT_EQ(dumps[0]["remote"]["admob_order"], 1);
  EXPECT_EQ(dumps[0]["remote"]["free_upgrade_times"], 7);
  // The kits' one-second loads count game time.
  EXPECT_EQ(dumps[1]["ads"], nlohmann::json::parse(R"({"A":false,"B":true,"C":false,"D":false})"));
  EXPECT_EQ(dumps[2]["ads"], nlohmann::json::parse(R"({"A":true,"B":true,"C":true,"D":true})"));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
