// Builds the economy part of the garden scene: the gold wallet with its boost
// badges and countdown, a FishingSpotEconomy and a basket ("Basket<ID>") on every
// fishing spot, the decorative fish of the pond, the booster window, the booster
// objects of the room and their info popup, and the coin-burst pool.
#pragma once

namespace engine {
class Engine;
}

namespace purrlox {

struct GardenParts;

// Adds the economy's objects to the scene being built; runs after the board's builder.
void BuildEconomy(engine::Engine& engine, GardenParts& parts);

}  // namespace purrlox
