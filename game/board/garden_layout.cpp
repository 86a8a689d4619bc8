/*
 * Turns the garden's JSON text into a GardenLayout, accepting it whole or not at all.
 * LoadGardenLayout fetches the text and passes it to ParseGardenLayout, where a bad value throws
 * and a single catch turns that into an error text and no result. The loader logs the failure and
 * falls back to a default layout without spots, so its caller gets a layout either way.
 */
#include "game/board/garden_layout.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/resources.h"

namespace purrlox {
using nlohmann::json;

namespace {
engine::Vec2 ReadPoint(const json& j) {
  if (!j.is_array() || j.size() != 2) throw std::runtime_error("a position is two numbers");
  return {j[0].get<float>(), j[1].get<float>()};
}

// The kind must match as well as the ID: a normal spot 4 does not satisfy a fishing list that
// names 4.
bool HasSpot(const GardenLayout& l, int id, bool fishing) {
  return std::any_of(l.spots.begin(), l.spots.end(),
                     [&](const SpotLayout& s) { return s.id == id && s.fishing == fishing; });
}
}  // namespace

std::optional<GardenLayout> ParseGardenLayout(const std::string& text, std::string& error) {
  // With exceptions off, broken text yields a discarded value, which fails the object test below
  // just as an array would.
  json j = json::parse(text, nullptr, false);
  if (!j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  try {
    GardenLayout l;
    // The two areas may be left out and then keep their defaults; `recycle` and `spots` are read
    // with at(), which throws when they are absent.
    if (j.contains("yard")) l.yard = ReadPoint(j["yard"]);
    if (j.contains("room")) l.room = ReadPoint(j["room"]);
    l.recycle = ReadPoint(j.at("recycle"));
    for (const auto& s : j.at("spots")) {
      SpotLayout spot;
      spot.id = s.at("id").get<int>();
      spot.position = ReadPoint(s.at("position"));
      spot.fishing = s.value("fishing", false);
      spot.shown = s.value("shown", false);
      for (const auto& other : l.spots)
        if (other.id == spot.id) throw std::runtime_error("spot ID " + std::to_string(spot.id) + " twice");
      l.spots.push_back(spot);
    }
    l.preDefineFishingSpot = j.value("preDefineFishingSpot", std::vector<int>{});
    l.orderUnlockFishing = j.value("orderUnlockFishing", std::vector<int>{});
    // Both lists are checked only after the spots are read, because HasSpot searches `l.spots`.
    for (int id : l.preDefineFishingSpot)
      if (!HasSpot(l, id, true)) throw std::runtime_error("predefined spot " + std::to_string(id) + " is no fishing spot");
    for (int id : l.orderUnlockFishing)
      if (!HasSpot(l, id, true)) throw std::runtime_error("unlock order names " + std::to_string(id) + ", no fishing spot");
    return l;
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

GardenLayout LoadGardenLayout(const engine::Resources& resources) {
  auto text = resources.LoadText("scenes/garden");
  if (!text) {
    engine::Debug::LogError("garden layout missing: the board has no spots");
    return {};
  }
  std::string error;
  auto layout = ParseGardenLayout(*text, error);
  if (!layout) {
    engine::Debug::LogError("garden layout invalid: " + error);
    return {};
  }
  return *layout;
}

}  // namespace purrlox
