/*
 * Turns the command line into an Options value and holds the help text. ParseOptions starts from
 * the defaults in Options and walks argv once, left to right; options that take a value fetch it
 * through a small lambda that moves the loop on. The first bad argument ends the parse with an
 * empty result and a message in error. A repeated option replaces its earlier value, except
 * --service, which collects.
 */
#include "app/options.h"

#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "engine/core/wall_clock.h"

namespace purrlox {

const char* UsageText() {
  // The defaults quoted here, such as 540x960 and 1/60, are typed by hand; change them together
  // with the initial values in Options.
  return "usage: purrlox [options]\n"
         "  Starts the game in a window.\n"
         "\n"
         "options:\n"
         "  --data-dir DIR        the data folder (default $XDG_DATA_HOME/purrlox or ~/.local/share/purrlox)\n"
         "  --size WxH            the window size, for example 540x960 (default)\n"
         "  --lang CODE           the device language of a first start, for example ja or th\n"
         "  --service KEY=VALUE   override one outside-service setting for this run\n"
         "  --log FILE            write the log to FILE instead of standard error\n"
         "  --verbose             also log the developers' debug lines\n"
         "  --help                print this and leave\n"
         "  --version             print the version and leave\n"
         "\n"
         "without a window (the script driver):\n"
         "  --headless            run without a window\n"
         "  --script FILE         the commands to run, one a line\n"
         "  --dt SECONDS          the fixed frame step (default 1/60)\n"
         "  --seed N              the random seed\n"
         "  --now DATE            the clock at start, for example 2026-12-23T10:00:00\n"
         "  --render              draw offscreen (for screenshot)\n"
         "  --content DIR         the content folder\n"
         "\n"
         "keys: Esc closes the top window (or asks before leaving), Enter confirms,\n"
         "      Space opens the egg or collects the basket under the mouse, S shop, M missions, R room\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        return nullptr;
      }
      // Stepping the loop's own i keeps the value from being read as the next option. The word is
      // taken whatever it looks like: "--log --verbose" sets the log file's name to "--verbose".
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this flag, so a bad argument later in the line still fails the whole
      // parse.
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--render") {
      o.render = true;
    } else if (a == "--loading") {
      o.loading = true;
    } else if (a == "--data-dir") {
      auto v = value("--data-dir");
      if (!v) return std::nullopt;
      // An empty folder name would quietly mean the default folder (the player's own game).
      if (!*v) {
        error = "--data-dir needs a folder name";
        return std::nullopt;
      }
      o.dataDir = v;
    } else if (a == "--content") {
      if (auto v = value("--content")) o.contentDir = v; else return std::nullopt;
    } else if (a == "--script") {
      if (auto v = value("--script")) o.script = v; else return std::nullopt;
    } else if (a == "--log") {
      if (auto v = value("--log")) o.logFile = v; else return std::nullopt;
    } else if (a == "--dt") {
      auto v = value("--dt");
      if (!v) return std::nullopt;
      char* end = nullptr;
      o.dt = std::strtof(v, &end);
      // The number must use up the whole word, so "0.5s" fails. Writing !(o.dt > 0) instead of
      // o.dt <= 0 also turns away NaN, and an empty word fails because it reads as 0.
      if (*end || !(o.dt > 0) || o.dt > 10) {
        error = "--dt needs a positive number of seconds";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      auto v = value("--seed");
      if (!v) return std::nullopt;
      char* end = nullptr;
      o.seed = std::strtoull(v, &end, 10);
      if (*end) {
        error = "--seed needs a whole number";
        return std::nullopt;
      }
    } else if (a == "--now") {
      auto v = value("--now");
      if (!v) return std::nullopt;
      if (!engine::WallClock::Parse(v)) {
        error = "--now needs a date like 2026-12-23T10:00:00";
        return std::nullopt;
      }
      // Only the text is kept; the game parses it again when it sets the engine's clock.
      o.now = v;
    } else if (a == "--lang") {
      if (auto v = value("--lang")) o.lang = v; else return std::nullopt;
    } else if (a == "--size") {
      auto v = value("--size");
      if (!v) return std::nullopt;
      int w = 0, h = 0;
      char x = 0;
      // "540x960" fills w=540, x='x' and h=960, three conversions; "540 x 960" stops at two,
      // because %c takes the blank.
      if (std::sscanf(v, "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 64 || h < 64 || w > 8192 ||
          h > 8192) {
        error = "--size needs WIDTHxHEIGHT, for example 540x960";
        return std::nullopt;
      }
      o.width = w;
      o.height = h;
    } else if (a == "--service") {
      // Kept unchecked and in order; the game applies them later, and logs one that is refused
      // instead of stopping.
      if (auto v = value("--service")) o.serviceOverrides.push_back(v); else return std::nullopt;
    } else {
      error = "unknown argument " + a;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace purrlox
