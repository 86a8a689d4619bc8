// Builds the garden's life: the girl at the house door with her picture in the
// room, her mother asleep on the room's bed with her dialog, the free egg drops,
// the mouse with its places, the gold bag and the mouse's catch popup.
#pragma once

namespace engine {
class Engine;
}

namespace purrlox {

struct GardenParts;

// Adds the objects to the scene being built; runs before the camera binds the canvases.
void BuildGardenLife(engine::Engine& engine, GardenParts& parts);

}  // namespace purrlox
