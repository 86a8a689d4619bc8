// A headless driver session for tests: a fresh data folder, the real game run
// in-process over a script, and its output read back.
#pragma once
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver.h"
#include "engine/io/settings_store.h"
#include "game/persistence/player_data.h"
#include "../engine/test_engine.h"

namespace testing_support {

struct DriverSession {
  std::filesystem::path dir;
  std::string out, err;
  float dt = 1.0f / 60;
  std::vector<std::string> serviceOverrides;

  explicit DriverSession(const std::string& tag = "driver") : dir(FreshDir(tag)) {}
  ~DriverSession() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  DriverSession(const DriverSession&) = delete;
  DriverSession& operator=(const DriverSession&) = delete;

  // Starts the folder as a player past the tutorial with `player` saved.
  void SeedPlayer(const purrlox::PlayerData& player, int firstBuys = 0) {
    engine::SettingsStore prefs(dir / "settings.json");
    prefs.SetInt("Tutorial_2", 1);
    if (firstBuys) prefs.SetInt("FirstBuy", firstBuys);
    EXPECT_TRUE(prefs.Save());
    std::filesystem::create_directories(dir / "DataGame");
    std::ofstream(dir / "DataGame/PData.json") << purrlox::ToJsonText(player);
  }

  purrlox::Options MakeOptions() const {
    purrlox::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.contentDir = PURRLOX_CONTENT_DIR;
    o.now = "2026-03-10T12:00:00";
    o.dt = dt;
    o.serviceOverrides = serviceOverrides;
    return o;
  }

  // Runs `script`; the exit status.
  int Run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream so, se;
    int rc = purrlox::RunHeadless(MakeOptions(), in, so, se);
    out = so.str();
    err = se.str();
    return rc;
  }

  // Every JSON line printed, in order.
  std::vector<nlohmann::json> Dumps() const {
    std::vector<nlohmann::json> dumps;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) dumps.push_back(nlohmann::json::parse(line));
    return dumps;
  }
  nlohmann::json LastDump() const {
    auto all = Dumps();
    return all.empty() ? nlohmann::json() : all.back();
  }
  // A file of the data folder as text ("" when missing).
  std::string File(const std::string& relative) const {
    std::ifstream in(dir / relative);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

}  // namespace testing_support
