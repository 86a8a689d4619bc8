// The board's layout as shipped content (scenes/garden.json): every spot with its
// ID, world position, kind and whether the scene shows it from the start, the
// predefined fishing spots, the fishing unlock order, the recycle target and the
// positions of the two areas.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Resources;
}

namespace purrlox {

struct SpotLayout {
  int id = 0;
  engine::Vec2 position{};
  bool fishing = false;
  bool shown = false;
};

struct GardenLayout {
  engine::Vec2 yard{};
  engine::Vec2 room{10.8f, 0};
  engine::Vec2 recycle{};
  std::vector<SpotLayout> spots;  // board order
  std::vector<int> preDefineFishingSpot;
  std::vector<int> orderUnlockFishing;
};

// Parses a layout; nothing (with `error` set) when the text is not a valid layout.
std::optional<GardenLayout> ParseGardenLayout(const std::string& text, std::string& error);
// Loads the resource "scenes/garden"; an empty layout (logged) when it is missing or invalid.
GardenLayout LoadGardenLayout(const engine::Resources& resources);

}  // namespace purrlox
