// The popup that presents a cat the player just got from an offer: its picture,
// name and level, and two bars of how far up the levels it stands.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/parts.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace purrlox {

class CatDataCollection;

class NewCatPopup : public engine::Component {
 public:
  // The popup's objects, wired by its builder.
  struct Parts {
    engine::Image* resultCat = nullptr;
    engine::Image* progressRevenue = nullptr;
    engine::Image* progressSpeed = nullptr;
    engine::Text* nameText = nullptr;
    engine::Text* levelText = nullptr;
  };
  Parts parts;
  CatDataCollection* catDataCollection = nullptr;
  int level = 0;

  void Awake() override;
  void OnEnable() override;

  // Fills the popup for a cat of `levelFusion`.
  void Setup(int levelFusion);
  // The close button.
  void Close();
  // True when every part is wired (checked, and a missing one logged, once).
  bool HasParts();

 private:
  engine::PartsOnce partsCheck;
};

}  // namespace purrlox
