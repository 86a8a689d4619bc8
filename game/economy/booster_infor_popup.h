// The details of one bought booster, opened by tapping its object in the room.
#pragma once
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/parts.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace purrlox {

class EconomyTexts;
struct Booster;

class BoosterInforPopup : public engine::Component {
 public:
  // The popup's objects, wired by its builder.
  struct Parts {
    engine::Text* boosterName = nullptr;
    engine::Text* boosterID = nullptr;
    engine::Text* boosterDescription = nullptr;
    engine::Image* boosterImage = nullptr;
  };
  Parts parts;
  std::shared_ptr<const EconomyTexts> texts;  // the key names are shown without it

  // Writes the booster's name, its kind and level in the player's language (in the
  // ID line: the table's ID is an internal name), its description, and shows its
  // picture at its own size.
  void Setup(const Booster& booster);
  void Awake() override;
  // True when every part is wired (checked, and a missing one logged, once).
  bool HasParts();

 private:
  engine::PartsOnce partsCheck;
};

}  // namespace purrlox
