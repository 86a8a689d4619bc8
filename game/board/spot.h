// A place on the board for one cat: a normal spot, or a fishing spot by the water.
// Spots exist from the start and stay hidden until unlocked.
#pragma once
#include "engine/scene/component.h"
#include "game/board/callback_list.h"
#include "game/core/game_events.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace purrlox {

class Cat;
class CatDummy;

class Spot : public engine::Component {
 public:
  int ID = 0;
  Cat* cat = nullptr;
  CatDummy* dummy = nullptr;
  bool isFishingSpot = false;
  int layerOrder = 0;
  // The level label under the cat and its text, wired by its builder and checked
  // when the spot wakes (a spot wakes when it is first shown).
  struct Parts {
    engine::GameObject* catNumber = nullptr;
    engine::Text* numberText = nullptr;
  };
  Parts parts;

  CallbackList<Cat*> CatIn;
  CallbackList<Cat*> CatOut;

  void Awake() override;

  void AddCat(Cat* newCat);
  void ClearSpot();
  void AddDummyCat(CatDummy* newDummy) { dummy = newDummy; }
  void RemoveDummyCat();
  void UpgradeCat();
  bool isEmpty() const { return cat == nullptr; }
  bool isHaveCat() const { return cat != nullptr; }
  // Shown (unlocked) spots are active objects.
  bool IsShown() const;

 private:
  void ShowLabel(bool on);
};

}  // namespace purrlox
