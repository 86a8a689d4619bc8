// Command-line options of the game binary.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace purrlox {

struct Options {
  bool headless = false;
  bool render = false;
  bool loading = false;  // start in the loading scene (the window always does; headless: --loading)
  std::string dataDir;
  std::string contentDir;
  std::string script;
  std::string logFile;
  float dt = 1.0f / 60;
  unsigned long long seed = 1;
  std::string now;  // ISO-8601 local time; empty: the real clock
  std::string lang = "en";
  int width = 540, height = 960;
  std::vector<std::string> serviceOverrides;  // --service key=value
  bool help = false;     // --help: print the usage and leave
  bool version = false;  // --version: print the version and leave
  bool verbose = false;  // --verbose: the log also shows the developers' debug lines
};

// Exit status of a run that quit while its last save had failed.
inline constexpr int kExitSaveFailed = 4;
// The game's version.
inline constexpr const char* kVersion = "0.1.0";
// What --help prints.
const char* UsageText();

// Parses argv; on a bad argument returns nothing and sets `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);

}  // namespace purrlox
