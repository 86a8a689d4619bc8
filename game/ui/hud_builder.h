// Builds the heads-up display of the garden on its own canvas ("HudCanvas"), under
// the shop's and the economy's canvases. Reference layout (1080 x 1920):
// - top bar, 20..170 from the top edge: the level panel with its bar on the left,
//   the gold panel with the gold per second below it in the middle, the gem panel
//   on the right;
// - bottom bar, 40..200 from the bottom edge: the room / yard button on the right,
//   mirroring the shop button on the left, with the quick-buy button between them.
#pragma once
#include <functional>

namespace engine {
class Engine;
}

namespace purrlox {

class HudView;

// Adds the display; `gotoRoom` and `gotoYard` run when its area buttons are pressed.
HudView* BuildHud(engine::Engine& engine, std::function<void()> gotoRoom, std::function<void()> gotoYard);

}  // namespace purrlox
