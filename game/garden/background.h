// The world behind the board: the yard's lawn and the room's wall and floor as
// pictures on the background layer, one design screen (10.8 x 19.2 units) each.
// Windows of another shape, or a camera between the areas, see past them; mirrored
// copies are laid next to them on demand so the view is always covered and the
// seams match. A background piece (`rock`) can be pinned just past the right
// screen edge when the scene starts.
#pragma once
#include <set>
#include <string>
#include <utility>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace purrlox {

class Background : public engine::Component {
 public:
  static constexpr float kRockOffset = 0.7f;  // world units past the right screen edge

  engine::GameObject* rock = nullptr;
  std::string yardSprite = "art/garden/lawn";
  std::string roomSprite = "art/room/room_bg";
  engine::Vec2 yard{};
  engine::Vec2 room{10.8f, 0};
  engine::Vec2 tileSize{10.8f, 19.2f};
  int sortingOrder = -100;  // under everything else on the background layer

  void Start() override;
  void LateUpdate() override;

  // Lays the pictures of both areas, and with a main camera those of every tile it
  // sees at either area on the current screen.
  void Cover();
  // True when the tile at column `column`, row `row` (0, 0 being the yard) holds a picture.
  bool HasTile(int column, int row) const { return tiles.count({column, row}) > 0; }
  int TileCount() const { return static_cast<int>(tiles.size()); }

 private:
  void AddTile(int column, int row);
  std::set<std::pair<int, int>> tiles;
  engine::Vec2 coveredFor{};
};

}  // namespace purrlox
