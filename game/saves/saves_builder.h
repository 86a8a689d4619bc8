// Builds the saves menu and its popups: export and import, the file dialog, the
// backup list, the statistics and the display options, with the main screen's
// entry that opens the menu.
#pragma once

namespace engine {
class Engine;
}

namespace purrlox {

struct GardenParts;

void BuildSaves(engine::Engine& engine, GardenParts& parts);

}  // namespace purrlox
