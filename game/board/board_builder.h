// Builds the board part of the garden scene from the shipped layout: the spots,
// the spot manager, the saved-board setup, the room, the drag/merge/swap/seat
// systems, the recycle target, and the cat and effect pools.
#pragma once

namespace engine {
class Engine;
}

namespace purrlox {

struct GardenParts;

// Adds the board's objects to the scene being built; the pools of `parts` must not have woken yet.
void BuildBoard(engine::Engine& engine, GardenParts& parts);

}  // namespace purrlox
