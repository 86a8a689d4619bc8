// Introduces a main-screen button the first time it becomes available: the shop at
// player level 2, the x2 boost at level 3, the missions at level 5 and the room
// after the booster tutorial. The screen dims, the button flies to the centre with
// the feature's name, flies back and gets a focus marker; a press on it shows a
// short explaining dialog until the player uses the feature. A button the screen
// does not have is skipped (logged), so a highlight never blocks the game. A
// highlight reached during the core tutorial waits until the tutorial is done, so
// the two guides never fight over the same buttons.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace purrlox {

class HintSystem;

enum class HighlightFeature { Shop, X2, Mission, Room };

class FeatureHighlight : public engine::Component {
 public:
  static constexpr int kLiftOrder = 107;

  // The highlight layer's own objects, wired by the onboarding's builder and checked
  // when the component wakes.
  struct Parts {
    engine::Text* featureName = nullptr;
    engine::GameObject* anchor = nullptr;  // where the button flies to
    engine::GameObject* effect = nullptr;
    engine::GameObject* shopFocus = nullptr;
    engine::GameObject* X2Focus = nullptr;
    engine::GameObject* missionFocus = nullptr;
    engine::GameObject* roomFocus = nullptr;
    engine::GameObject* shopDialogTut = nullptr;
    engine::GameObject* X2DialogTut = nullptr;
    engine::GameObject* missionDialogTut = nullptr;
    engine::GameObject* bgpopup = nullptr;
    engine::GameObject* featureHighlightPopup = nullptr;
    engine::Image* highlightImage = nullptr;  // the highlight layer's dimming picture
    HintSystem* hintSystem = nullptr;
  };
  Parts parts;
  // The main screen's buttons, found by name: a missing one skips its highlight.
  engine::GameObject* shopBtn = nullptr;
  engine::GameObject* roomBtn = nullptr;
  engine::GameObject* missionBtn = nullptr;
  engine::GameObject* goldX2Btn = nullptr;
  engine::GameObject* quickShopBtn = nullptr;
  // Optional: the garden has no left button column or main-screen animator to use.
  engine::GameObject* leftpanel = nullptr;
  engine::Animator* mainUIAnimator = nullptr;

  // The level-up popup, the shop, the x2 popup, the mission screen and the buttons
  // call in; a half-wired highlight (disabled when it woke) ignores every call.
  static FeatureHighlight* instance(engine::Engine& e);
  void Awake() override;
  void OnDestroy() override;

  void UnlockShop();
  void UnlockGoldX2();
  void UnlockMission();
  void UnlockRoom();
  void OpenDialogShop();
  void OpenDialogX2();
  void OpenDialogMission();
  void FinishShopTutorial();
  void FinishX2Tutorial();
  void FinishMissionTutorial();
  void FinishRoomTutorial();
  void EnableButtons();
  void DisableButtons();

  // Starts a highlight that waited for the core tutorial to end (one at a time).
  void RunPending();

  // True from the entry call until the button is back in its place.
  bool IsFlying() const { return flying; }
  // The feature being introduced now ("" when none).
  const std::string& Running() const { return running; }

 private:
  using engine::Component::Start;
  void Start(HighlightFeature feature);
  engine::Routine Highlight(HighlightFeature feature);
  void Focus(HighlightFeature feature);
  void OpenDialog(HighlightFeature feature);
  void SetHints(bool on);
  void HideLayerFor(const std::string& key);
  engine::GameObject* ButtonOf(HighlightFeature feature) const;
  bool flying = false;
  std::string running;
  std::vector<HighlightFeature> pending;
};

}  // namespace purrlox
