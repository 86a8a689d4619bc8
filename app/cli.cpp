/*
 * Turns the command line into one run of the game and its exit status. Options are parsed first,
 * and a parse error or a request for help or the version ends the run there. Logging is set up
 * next, so it is in place before either driver starts. A headless run hands RunHeadless an empty
 * stream, standard input or an opened file; otherwise RunWindow takes over in builds that have a
 * window. Bad arguments and unusable files return 2, a build without a window returns 1, and the
 * chosen driver's own result is passed on.
 */
#include "app/cli.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/driver.h"
#include "app/options.h"
#include "engine/core/log.h"

#ifdef PURRLOX_HAVE_SDL
#include "app/window.h"
#include "engine/backend/sdl/sdl_renderer.h"
#endif

namespace purrlox {

int RunMain(int argc, char** argv) {
  std::string error;
  auto options = ParseOptions(argc, argv, error);
  if (!options) {
    std::cerr << "purrlox: " << error << "\n" << "Try 'purrlox --help'.\n";
    return 2;
  }
  if (options->help) {
    std::cout << UsageText();
    return 0;
  }
  if (options->version) {
    std::cout << "purrlox " << kVersion << "\n";
    return 0;
  }
  engine::Debug::SetShowDebug(options->verbose);
  std::shared_ptr<std::ofstream> logFile;
  if (!options->logFile.empty()) {
    logFile = std::make_shared<std::ofstream>(options->logFile, std::ios::app);
    if (!*logFile) {
      std::cerr << "purrlox: cannot open log file " << options->logFile << "\n";
      return 2;
    }
    const bool verbose = options->verbose;
    // The sink holds its own share of the stream, so the file stays open after this function's
    // pointer is gone.
    engine::Debug::SetSink([logFile, verbose](engine::LogLevel level, std::string_view line) {
      if (level != engine::LogLevel::Debug || verbose) *logFile << line << "\n";
    });
  }
  if (options->headless) {
#ifdef PURRLOX_HAVE_SDL
    // A headless run never opens a window or a sound device, also when it renders offscreen.
    engine::sdl::UseHeadlessDrivers();
#endif
    if (options->script.empty()) {
      std::istringstream empty;
      return RunHeadless(*options, empty, std::cout, std::cerr);
    }
    // "-" reads the commands from standard input as they arrive, so a program can
    // read each dump before it sends its next move.
    if (options->script == "-") return RunHeadless(*options, std::cin, std::cout, std::cerr);
    // Opening a folder as a stream can succeed on some platforms, so it is ruled out first. With
    // the error code a missing path does not throw here and falls through to the open below.
    std::error_code ec;
    if (std::filesystem::is_directory(options->script, ec)) {
      std::cerr << "purrlox: the script " << options->script << " is a folder\n";
      return 2;
    }
    std::ifstream script(options->script);
    if (!script) {
      std::cerr << "purrlox: cannot open script " << options->script << "\n";
      return 2;
    }
    return RunHeadless(*options, script, std::cout, std::cerr);
  }
#ifdef PURRLOX_HAVE_SDL
  return RunWindow(*options);
#else
  std::cerr << "purrlox: this build has no game window; run with --headless\n";
  return 1;
#endif
}

}  // namespace purrlox
