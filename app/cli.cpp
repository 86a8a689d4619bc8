#include "app/cli.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/driver.h"
#include "app/options.h"
#include "engine/core/log.h"

namespace purrlox {

int RunMain(int argc, char** argv) {
  std::string error;
  auto options = ParseOptions(argc, argv, error);
  if (!options) {
    std::cerr << "purrlox: " << error << "\n";
    return 2;
  }
  std::shared_ptr<std::ofstream> logFile;
  if (!options->logFile.empty()) {
    logFile = std::make_shared<std::ofstream>(options->logFile, std::ios::app);
    if (!*logFile) {
      std::cerr << "purrlox: cannot open log file " << options->logFile << "\n";
      return 2;
    }
    engine::Debug::SetSink([logFile](engine::LogLevel, std::string_view line) { *logFile << line << "\n"; });
  }
  if (options->headless) {
    if (options->script.empty()) {
      std::istringstream empty;
      return RunHeadless(*options, empty, std::cout, std::cerr);
    }
    std::ifstream script(options->script);
    if (!script) {
      std::cerr << "purrlox: cannot open script " << options->script << "\n";
      return 2;
    }
    return RunHeadless(*options, script, std::cout, std::cerr);
  }
  std::cerr << "purrlox: the game window is not available in this build yet; run with --headless\n";
  return 1;
}

}  // namespace purrlox
