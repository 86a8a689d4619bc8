// Builds the garden's camera and areas: the camera's crop, its slide between the
// yard and the room and its dimming while a cat is dragged, the backgrounds of
// both areas. Every root interface layer in the scene is bound to the camera, so
// the interface keeps its place over the board on every window shape.
#pragma once
#include <functional>

#include "game/core/game_events.h"

namespace engine {
class Engine;
class Scene;
}

namespace purrlox {

struct GardenParts;

// Adds the garden's camera and areas to the scene being built.
void BuildGarden(engine::Engine& engine, GardenParts& parts);
// Slides the garden's camera to `area` (for the heads-up display's room / yard button).
std::function<void()> GotoArea(GardenParts& parts, GameArea area);
// Binds every root interface layer built so far to the garden's camera.
void BindCanvases(engine::Scene& s);

}  // namespace purrlox
