// Builds the offers of the garden scene: the offline earnings check and popup, the
// x2 and x5 boost offers with their success popups and the main screen's x2 and x5
// entries, the upgrade offer window, the new-cat popup and the shop's free-cat
// badge, and wires them to the shop. Each popup's layout sits in one function.
#pragma once

namespace engine {
class Engine;
}

namespace purrlox {

struct GardenParts;

// Adds the offers' objects to the scene being built; runs after the shop's builder.
void BuildOffers(engine::Engine& engine, GardenParts& parts);

}  // namespace purrlox
