// Builds the saves popups (the file dialog, the backup list, the statistics, the
// confirmation and message of an import) and wires the entries of the settings
// popup's saves and display pages to them and to the display options.
#pragma once

namespace engine {
class Engine;
}

namespace purrlox {

struct GardenParts;

void BuildSaves(engine::Engine& engine, GardenParts& parts);

}  // namespace purrlox
