/*
 * Plays a text script against a running game. RunHeadless builds the game and the driver; the
 * driver's constructor fills the shared command table and runs the first frame, then Run feeds
 * lines to RunLine until the script ends, a line fails or a quit is asked for. RunLine looks up
 * the first word in the table and hands the handler a context, through which an error text and a
 * quit request come back.
 */
#include "app/driver.h"

#include <istream>
#include <mutex>
#include <ostream>
#include <sstream>

#include "app/commands.h"
#include "app/game.h"
#include "engine/engine.h"

namespace purrlox {

namespace {
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> words;
  std::istringstream in(s);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

void RegisterAll() {
  // Several register functions append to the shared dump list, so without this a second driver in
  // the process would add their parts twice.
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterCoreCommands();
    RegisterBoardCommands();
    RegisterEconomyCommands();
    RegisterAdsCommands();
    RegisterShopCommands();
    RegisterOffersCommands();
    RegisterRenderCommands();
    RegisterGardenLifeCommands();
    RegisterMissionCommands();
    RegisterSocialCommands();
    RegisterSavesCommands();
    RegisterOnboardingCommands();
    RegisterUiCommands();
  });
}
}  // namespace

// The first frame runs before the first command, so a command meets a started scene.
ScriptDriver::ScriptDriver(Game& g, std::ostream& o, std::ostream& e) : game(g), out(o), err(e) {
  RegisterAll();
  game.Begin();
}

bool ScriptDriver::Fail(int lineNumber, const std::string& line, const std::string& why) {
  err << "script line " << lineNumber << ": " << why << ": " << line << "\n";
  return false;
}

bool ScriptDriver::RunLine(const std::string& raw, int lineNumber) {
  // The cut falls at the first # anywhere, even inside an argument: "set-clipboard a#b" passes on
  // only "a".
  std::string line = raw.substr(0, raw.find('#'));
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
  size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos) return true;
  line = line.substr(start);
  size_t space = line.find_first_of(" \t");
  std::string name = line.substr(0, space);
  // Trailing blanks are already gone, so a word must follow this blank; otherwise the inner search
  // would give npos and substr would throw.
  std::string rest = space == std::string::npos ? "" : line.substr(line.find_first_not_of(" \t", space));
  std::vector<std::string> args = Split(rest);
  auto& table = Commands();
  auto it = table.find(name);
  if (it == table.end()) return Fail(lineNumber, raw, "unknown command");
  CommandContext ctx{game, out, args, rest, {}, false};
  bool ok = it->second(ctx);
  out.flush();
  if (!ok) return Fail(lineNumber, raw, ctx.error.empty() ? "failed" : ctx.error);
  if (ctx.quit) quit = true;
  return true;
}

int ScriptDriver::Run(std::istream& script) {
  std::string line;
  int n = 0;
  while (std::getline(script, line)) {
    ++n;
    if (!RunLine(line, n)) return 3;
    // The game itself may ask to leave (the quit confirmation); the run ends as a closed window would.
    if (quit || game.engine().quitRequested) break;
  }
  return 0;
}

int RunHeadless(const Options& options, std::istream& script, std::ostream& out, std::ostream& err) {
  Game game(options);
  ScriptDriver driver(game, out, err);
  int status = driver.Run(script);
  // Quitting while the last save failed is not a clean exit.
  if (status == 0 && driver.quitRequested() && game.engine().storage.Failing()) status = kExitSaveFailed;
  return status;
}

}  // namespace purrlox
