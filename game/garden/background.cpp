#include "game/garden/background.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace purrlox {

namespace {
int RoomColumn(const Background& b) {
  return b.tileSize.x > 0 ? static_cast<int>(std::lround((b.room.x - b.yard.x) / b.tileSize.x)) : 1;
}
}  // namespace

void Background::Start() {
  Cover();
  engine::Camera* camera = engine().mainCamera;
  if (!rock || !camera) return;
  const engine::Vec2 edge = camera->ScreenToWorld(engine().screenSize);
  rock->transform.SetPosition({edge.x + kRockOffset, rock->transform.Position().y});
}

void Background::LateUpdate() {
  if (engine().screenSize != coveredFor) Cover();
}

void Background::Cover() {
  coveredFor = engine().screenSize;
  AddTile(0, 0);
  AddTile(RoomColumn(*this), 0);
  engine::Camera* camera = engine().mainCamera;
  if (!camera || tileSize.x <= 0 || tileSize.y <= 0) return;
  const engine::Rect view = camera->ViewRect();
  const float cameraY = camera->transform().Position().y;
  // Everything the camera sees on its way between the two areas; a view that ends
  // exactly on a tile's edge (rounding aside) does not need the tile beyond it.
  constexpr float kSlack = 1e-3f;
  const float left = std::min(yard.x, room.x) - view.w / 2 + kSlack;
  const float right = std::max(yard.x, room.x) + view.w / 2 - kSlack;
  const float bottom = cameraY - view.h / 2 + kSlack, top = cameraY + view.h / 2 - kSlack;
  auto cell = [](float at, float origin, float size) {
    return static_cast<int>(std::floor((at - origin) / size + 0.5f));
  };
  const int c0 = cell(left, yard.x, tileSize.x), c1 = cell(right, yard.x, tileSize.x);
  const int r0 = cell(bottom, yard.y, tileSize.y), r1 = cell(top, yard.y, tileSize.y);
  for (int c = c0; c <= c1; ++c)
    for (int r = r0; r <= r1; ++r) AddTile(c, r);
}

void Background::AddTile(int column, int row) {
  if (!tiles.insert({column, row}).second) return;
  const int roomColumn = RoomColumn(*this);
  // Columns from the room on show the room; the others, the yard.
  const bool roomSide = roomColumn > 0 ? column >= roomColumn : column <= roomColumn;
  const int fromOwn = roomSide ? column - roomColumn : column;
  engine::GameObject* o =
      gameObject().scene().CreateObject((roomSide ? "roomBackground" : "yardBackground") +
                                            std::string(column == 0 || column == roomColumn ? "" : "Side") +
                                            (row == 0 ? "" : "Edge"),
                                        &gameObject());
  o->transform.SetPosition({yard.x + column * tileSize.x, yard.y + row * tileSize.y});
  // Every other tile is mirrored, so neighbours meet edge to edge with the same pixels.
  if (std::abs(row) % 2 == 1) o->transform.localScale.y = -1;
  auto* picture = o->AddComponent<engine::SpriteRenderer>();
  picture->sprite = roomSide ? roomSprite : yardSprite;
  picture->size = tileSize;
  picture->sortingLayer = engine::SortingLayer::Background;
  picture->sortingOrder = sortingOrder;
  picture->flipX = std::abs(fromOwn) % 2 == 1;
}

}  // namespace purrlox
