// The popup that presents a cat the player just got from an offer: its picture,
// name and level, and two bars of how far up the levels it stands.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace purrlox {

class CatDataCollection;

class NewCatPopup : public engine::Component {
 public:
  engine::Image* resultCat = nullptr;
  engine::Image* progressRevenue = nullptr;
  engine::Image* progressSpeed = nullptr;
  engine::Text* nameText = nullptr;
  engine::Text* levelText = nullptr;
  CatDataCollection* catDataCollection = nullptr;
  int level = 0;

  void OnEnable() override;

  // Fills the popup for a cat of `levelFusion`.
  void Setup(int levelFusion);
  // The close button.
  void Close();
};

}  // namespace purrlox
