// The driver's commands, registered by topic (core, board, economy...) so each
// subsystem adds its own without touching the others.
#pragma once
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace purrlox {

class Game;

struct CommandContext {
  Game& game;
  std::ostream& out;
  const std::vector<std::string>& args;  // words after the command name
  const std::string& rest;               // the text after the command name, untrimmed of quotes
  std::string error;                     // set by a failing command
  bool quit = false;
};

// Returns false (with ctx.error set) when the command fails.
using Command = std::function<bool(CommandContext&)>;

std::map<std::string, Command>& Commands();
// Dump contributors: each adds its fields to the dump object.
std::vector<std::function<void(Game&, nlohmann::ordered_json&)>>& DumpParts();

// Registration of each topic's commands (called once by the driver).
void RegisterCoreCommands();
void RegisterBoardCommands();
void RegisterEconomyCommands();
void RegisterAdsCommands();
void RegisterShopCommands();
void RegisterOffersCommands();
void RegisterRenderCommands();
void RegisterGardenLifeCommands();
void RegisterMissionCommands();
void RegisterSocialCommands();
void RegisterSavesCommands();
void RegisterOnboardingCommands();
void RegisterUiCommands();

// The dump as one line of JSON.
std::string DumpLine(Game& game);

}  // namespace purrlox
