// Free eggs that drop into the garden by themselves: once the core tutorial is
// over, every `delayTime` seconds an egg falls onto the first empty spot. The
// egg's level grows with how many cat levels the player has bought often.
#pragma once
#include <cstdint>

#include "engine/scene/component.h"

namespace purrlox {

class CatDataCollection;
class PlayerData;

class RandomSpawnSystem : public engine::Component {
 public:
  static constexpr float kDropHeight = 7;  // world units above the spot the egg starts from

  int32_t delayTime = 50;  // seconds between drops
  bool isStart = false;    // the drops run
  CatDataCollection* catDataCollection = nullptr;
  PlayerData* playerData = nullptr;

  // Starts the drops when the core tutorial is done, or as soon as it is.
  void Start() override;
  // Starts the drops once; later calls do nothing.
  void StartSpawn();
  // The level of the next egg: the cat levels bought more than 7 times, minus 5, at least 1.
  int EggLevel() const;
  // Drops one egg on the first empty spot; false (and nothing dropped) when the board is full.
  bool SpawnEgg();

 private:
  engine::Routine IESpawn();
  engine::Routine WaitForTutorial();
};

}  // namespace purrlox
