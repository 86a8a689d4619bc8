// Builds the accounts' part of the garden on its own canvas ("AccountCanvas"):
// the profile and login buttons of the main screen, the profile popup, the sign-up
// sheet, the cloud save's choice, are-you-sure, notification and loading popups,
// and the components behind them (FBManager, PlayFabLogin, ShareSupport).
#pragma once

namespace engine {
class Engine;
}

namespace purrlox {

struct GardenParts;

void BuildSocial(engine::Engine& engine, GardenParts& parts);

}  // namespace purrlox
