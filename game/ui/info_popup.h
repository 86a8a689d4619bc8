// The cat catalogue: one cat level at a time with its name, level and two bars,
// paged with next and previous; levels not reached yet show a locked silhouette.
#pragma once
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace purrlox {

class CatDataCollection;
class CatGameData;
class TemplateList;

class InfoPopup : public engine::Component {
 public:
  engine::Text* catName = nullptr;
  engine::Text* catLevel = nullptr;
  engine::Image* revenueProgress = nullptr;
  engine::Image* fishingRateProgress = nullptr;
  engine::GameObject* lockImage = nullptr;
  engine::Image* iconAnimation = nullptr;  // the picture of an unlocked cat
  int currentLevel = 1;

  // Shows `catData`'s level.
  void Setup(const CatGameData& catData);
  void Next();
  void Prev();
  // Shows `level` (as Setup does, by level).
  void ShowLevel(int level);

 private:
  bool Fetch();
  TemplateList* templateList = nullptr;
  CatDataCollection* catDataCollection = nullptr;
};

}  // namespace purrlox
