// The loading screen: after half a second it loads the garden scene in the
// background and its bar follows the load's progress; once loading is nearly
// done (or done) it asks the opening to close. The screen is part of the opening's
// object, so it stays over the garden until the opening's closing animation ends.
#pragma once
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace purrlox {

class Opening;

class Loading : public engine::Component {
 public:
  static constexpr const char* kNextScene = "GardenScene";

  // Wired by the loading scene's builder and checked when the screen wakes.
  struct Parts {
    Opening* openManager = nullptr;
    engine::GameObject* progressBar = nullptr;  // its horizontal scale shows the progress, 0 to 1
  };
  Parts parts;
  bool callOpen = false;
  bool loadStarted = false;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;
  // Asks the opening to close, once: the bar at full width.
  void HideLoading();

 private:
  engine::Routine StartLoading();
  engine::Routine LoadMapScene();
  int frameRateBefore = 60;
};

}  // namespace purrlox
