// Builds the cross-promotion overlay ("XCrossPromote"): its own canvas over
// everything, a picture, the title and description, the play and close buttons.
#pragma once

namespace engine {
class Engine;
}

namespace purrlox {

struct GardenParts;

void BuildCrossPromote(engine::Engine& engine, GardenParts& parts);

}  // namespace purrlox
