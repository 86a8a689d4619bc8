// A cat: its level (1..30), egg state and the notifications its presentation, its
// spot and its fishing economy listen to. Cat objects come from the cat pool.
#pragma once
#include "engine/scene/component.h"
#include "game/board/callback_list.h"

namespace purrlox {

class CatDataCollection;
class CatGameData;
class CatGraphic;

class Cat : public engine::Component {
 public:
  bool isEgg = false;
  bool isFree = false;
  bool isFishing = false;
  // Set while the cat is one of the two in a running merge animation: it can be
  // neither dragged, nor dropped on, nor thrown away until the merge ends.
  bool isMerging = false;
  int level = 1;

  CallbackList<> OnUpdateLevel;
  CallbackList<> OnUnlockCat;
  CallbackList<> OnFishing;
  CallbackList<> OnSpot;
  CallbackList<> OnCatchFish;
  CallbackList<> OnCollectGold;
  CallbackList<> OnRest;

  CatGraphic* catGraphic = nullptr;
  CatDataCollection* catData = nullptr;

  void Start() override;

  int GetLevel() const { return level; }
  void SetLevel(int newLevel);
  void UpgradeLevel();
  // Opens the egg: swaps the look, plays the opening effect and sound, raises MMOpenEggEvent.
  void Unlock();
  void GoFishing();
  void GoSpot();
  void CatchFish();
  void CollectGold();
  void Rest();
  // The catalogue entry of the cat's level.
  const CatGameData& GetData();
};

}  // namespace purrlox
