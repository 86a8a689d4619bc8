// The notice shown while the game cannot save (a full or read-only disk, a data
// folder that is a file): a banner at the top of the screen, gone once saving
// works again. The log carries the details.
#pragma once
#include "engine/scene/component.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace purrlox {

class SaveNotice : public engine::Component {
 public:
  // Wired by BuildSaveNotice and checked when the notice wakes.
  struct Parts {
    engine::GameObject* saveNotice = nullptr;  // the banner, shown while saving fails
  };
  Parts parts;

  void Awake() override;
  void Start() override;
  void Update() override;
};

// Builds the banner on a canvas of its own above every other.
void BuildSaveNotice(engine::Engine& engine);

}  // namespace purrlox
