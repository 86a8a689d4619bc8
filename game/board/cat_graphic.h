// How a cat looks: the egg or the cat picture, its name label and the egg's tap
// target. It redraws whenever the cat's level, egg state or spot kind changes.
#pragma once
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace purrlox {

class Cat;
class CatDataCollection;

class CatGraphic : public engine::Component {
 public:
  Cat* cat = nullptr;
  engine::SpriteRenderer* eggIcon = nullptr;     // the picture on the cat's object
  engine::GameObject* unlockButton = nullptr;    // the egg's tap target, shown only for eggs
  engine::GameObject* textNameAnimation = nullptr;  // the name label's object
  engine::Text* textName = nullptr;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  // Redraws the cat from its level and egg state.
  void ChangeGraphic();
  // Shows the name label.
  void ShowName();
  // Hides the name label 1.5 s from now (a later ShowName cancels it).
  void HideName();
  bool IsNameShown() const;

 private:
  engine::Routine HideNameLater();
  void Subscribe();
};

}  // namespace purrlox
