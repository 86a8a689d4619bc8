// Builds the garden's camera and areas: the camera's crop, its slide between the
// yard and the room and its dimming while a cat is dragged, the backgrounds of
// both areas, and the heads-up display with its room / yard button. Every root
// interface layer in the scene is bound to the camera, so the interface keeps
// its place over the board on every window shape.
#pragma once

namespace engine {
class Engine;
}

namespace purrlox {

struct GardenParts;

// Adds the garden's objects to the scene being built; runs after every other builder.
void BuildGarden(engine::Engine& engine, GardenParts& parts);

}  // namespace purrlox
