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
  // The catalogue's own objects, wired by its builder and checked when it wakes.
  struct Parts {
    engine::Text* catName = nullptr;
    engine::Text* catLevel = nullptr;
    engine::Image* revenueProgress = nullptr;
    engine::Image* fishingRateProgress = nullptr;
    engine::GameObject* lockImage = nullptr;
    engine::Image* iconAnimation = nullptr;  // the picture of an unlocked cat
  };
  Parts parts;
  int currentLevel = 1;

  void Awake() override;
  // Shows currentLevel.
  void OnEnable() override;

  // Shows `catData`'s level.
  void Setup(const CatGameData& catData);
  void Next();
  void Prev();
  // Shows `level` (as Setup does, by level); while hidden it only becomes currentLevel.
  void ShowLevel(int level);

 private:
  bool Fetch();
  TemplateList* templateList = nullptr;
  CatDataCollection* catDataCollection = nullptr;
};

}  // namespace purrlox
