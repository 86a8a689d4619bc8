// Puts the saved board back when the garden starts: every saved cat on its spot,
// eggs as eggs. Before the core tutorial is finished the tutorial builds the board.
#pragma once
#include "engine/scene/component.h"

namespace purrlox {

class SpotManager;

class GameSetup : public engine::Component {
 public:
  // The board's spots, wired by its builder and checked when the component wakes.
  struct Parts {
    SpotManager* spotManager = nullptr;
  };
  Parts parts;

  void Awake() override;
  void Start() override;

 private:
  void PlaceSavedCats();
};

}  // namespace purrlox
