// Builds the shop and level part of the garden scene: the shop (its window
// "ShopView" with the scrolling list of cat entries, hidden until "shopBtn" is
// pressed; the "quickBuyButton"; the "fullSlotPopup"), the level system, the
// reward system with its "RewardPopup", and the "GemProgressbar".
#pragma once

namespace engine {
class Engine;
}

namespace purrlox {

struct GardenParts;

// Adds the shop's and the levels' objects to the scene being built; runs after the economy's builder.
void BuildShop(engine::Engine& engine, GardenParts& parts);

}  // namespace purrlox
