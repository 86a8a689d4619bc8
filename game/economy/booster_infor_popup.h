// The details of one bought booster, opened by tapping its object in the room.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace purrlox {

struct Booster;

class BoosterInforPopup : public engine::Component {
 public:
  engine::Text* boosterName = nullptr;
  engine::Text* boosterID = nullptr;
  engine::Text* boosterDescription = nullptr;
  engine::Image* boosterImage = nullptr;

  // Writes the booster's name, ID and description and shows its picture at its own size.
  void Setup(const Booster& booster);
};

}  // namespace purrlox
