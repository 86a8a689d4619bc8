// Draws a picture in the world at its object's transform. Pictures are shipped art
// referenced by resource name (for example "cats/cat_3"); the renderer rasterises
// them at the size they are drawn. Draw order: sorting layer, then order in layer,
// then creation order.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  std::string sprite;       // resource name of the picture; empty draws nothing
  Color color{};            // tint and alpha
  Vec2 size{1, 1};          // world units at scale 1
  Vec2 pivot{0.5f, 0.5f};   // 0..1 of the size, (0.5, 0.5) is the centre
  int sortingLayer = 0;
  int sortingOrder = 0;
  bool flipX = false;

  // Sort key comparing (layer, order).
  long long SortKey() const { return (static_cast<long long>(sortingLayer) << 32) + sortingOrder; }
};

// Named sorting layers, bottom to top.
namespace SortingLayer {
constexpr int Background = 0;
constexpr int Default = 1;
constexpr int Board = 2;
constexpr int Cats = 3;
constexpr int Effects = 4;
constexpr int Foreground = 5;
}  // namespace SortingLayer

}  // namespace engine
