// Builds the main screen of the garden and the dialogs of the interface from their
// descriptions in content/ui/: the heads-up display ("HudCanvas", main_screen.json)
// with its counters, profile, settings and feature buttons; the settings, cat
// catalogue, confirmation, notice and rating popups on "DialogCanvas"; the new-cat
// popup's window; and the keyboard shortcuts. Wires them to the shop, the language
// popup and the level-up popup built before it.
#pragma once
#include <functional>

namespace engine {
class Engine;
}

namespace purrlox {

class MainGameUI;

// Adds the screen; `gotoRoom` and `gotoYard` run when its area buttons are pressed.
MainGameUI* BuildHud(engine::Engine& engine, std::function<void()> gotoRoom, std::function<void()> gotoYard);

}  // namespace purrlox
