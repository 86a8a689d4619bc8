// The headless script driver: runs the real game without a window and plays a
// script of commands, one a line ("#" starts a comment). Output (dump, texts) goes
// to `out` only; the game's log goes elsewhere.
#pragma once
#include <iosfwd>
#include <memory>
#include <string>

#include "app/options.h"

namespace engine {
class Engine;
}

namespace purrlox {

class Game;

class ScriptDriver {
 public:
  ScriptDriver(Game& game, std::ostream& out, std::ostream& err);
  // Runs the script; returns the process exit status (0, or 3 on a bad line).
  int Run(std::istream& script);
  // Runs one command line; false (after writing a message) when it fails.
  bool RunLine(const std::string& line, int lineNumber);
  bool quitRequested() const { return quit; }

 private:
  bool Fail(int lineNumber, const std::string& line, const std::string& why);
  Game& game;
  std::ostream& out;
  std::ostream& err;
  bool quit = false;
};

// Runs a whole headless session with `options`; the script text comes from `script`.
int RunHeadless(const Options& options, std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace purrlox
