// The garden's display and areas through the real program: gold granted by the
// driver shows on the display in short form, and the room and yard buttons move
// the area the dump reports.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/config/template_list.h"
#include "../engine/test_engine.h"

using purrlox::TemplateList;

TEST(GardenDriver, GrantedGoldShowsOnTheDisplayAndTheAreaFollowsTheRoomButton) {
  const std::string dir = testing_support::FreshDir("hud-driver").string();
  const std::string script = dir + "/hud.script";
  // The room button shows once the third tutorial stage is done; the gold counter counts up for a second.
  std::ofstream(script) << "set-pref Tutorial_2 1\nset-pref Tutorial_3 1\nframes 2\nadd-gold 5000000\nwait 1.2\ntexts\n"
                           "press roomBtn\ndump\n"
                           "wait 1.1\npress yardBtn\ndump\n";
  const std::string command = std::string(PURRLOX_BINARY) + " --headless --data-dir " + dir + "/data --script " +
                              script + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<nlohmann::json> lines;
  std::string line;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), pipe)) {
    line += buf.data();
    if (!line.empty() && line.back() == '\n') {
      lines.push_back(nlohmann::json::parse(line));
      line.clear();
    }
  }
  EXPECT_EQ(pclose(pipe), 0);
  ASSERT_EQ(lines.size(), 3u);
  std::string gold;
  for (const auto& t : lines[0])
    if (t["name"] == "goldText") gold = t["text"];
  TemplateList table;
  std::ifstream rows(std::string(PURRLOX_CONTENT_DIR) + "/tables/Template List.json");
  table.LoadFromText(std::string(std::istreambuf_iterator<char>(rows), {}));
  EXPECT_EQ(gold, table.ParseToStringNoDecimal(5002000));
  EXPECT_EQ(lines[1]["area"], "Room");
  EXPECT_EQ(lines[2]["area"], "Yard");
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
