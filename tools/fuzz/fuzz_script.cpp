// The headless driver's script parser and commands: every line of a script is
// carried out or refused with a message, never a crash. One game runs for the
// whole campaign (a start takes a while); each input is a short script.
#include <sstream>

#include "app/driver.h"
#include "app/game.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static purrlox::Game* game = [] {
    purrlox::Options o;
    o.headless = true;
    o.dataDir = (fuzz::Scratch() / "driver").string();
    o.contentDir = PURRLOX_CONTENT_DIR;
    o.now = "2026-03-10T12:00:00";
    o.dt = 0.25f;
    return new purrlox::Game(o);
  }();
  std::ostringstream out, err;
  purrlox::ScriptDriver driver(*game, out, err);
  std::istringstream script(fuzz::Text(data, std::min<size_t>(size, 512)));
  std::string line;
  int n = 0;
  // Time-consuming commands are capped so one input stays quick.
  while (std::getline(script, line) && n < 16) {
    ++n;
    if ((line.rfind("wait", 0) == 0 || line.rfind("frames", 0) == 0 || line.rfind("clock", 0) == 0) &&
        line.size() > 8)
      continue;
    if (line.rfind("screenshot", 0) == 0 || line.rfind("quit", 0) == 0) continue;
    driver.RunLine(line, n);
  }
  return 0;
}
