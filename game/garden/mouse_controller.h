// The visitors of the garden: once the player's best cat is high enough, a mouse
// pops up at one of a few fixed places every 30 to 45 s and stays 3 s. Caught in
// time, it offers a bag of gold worth ten times the best cat's fishing rate
// (double for a rewarded video); the bag then lies 15 s waiting for a tap.
// One controller per scene owns the timer and the visitor's state.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace purrlox {

class Mouse;

class MouseController : public engine::Component {
 public:
  enum class MouseType : int32_t { NONE = 0, MOUSE = 1, GOLD_BAG = 2 };
  static constexpr float kRetryTime = 5;       // seconds before the next try when the mouse must wait
  static constexpr double kGoldFactor = 10;    // a bag holds this many times the best cat's fishing rate

  std::vector<engine::Vec2> listPos;  // where the mouse may show up
  // The visitor's objects, wired by its builder and checked when the controller wakes.
  struct Parts {
    Mouse* mouse = nullptr;
    engine::GameObject* goldBag = nullptr;        // carries the tap target that collects it
    engine::GameObject* goldBagEffect = nullptr;  // the glow shown with the bag
    // The catch popup: while it is open no other mouse comes, so the answer always finds its bag.
    engine::GameObject* catchPopup = nullptr;
  };
  Parts parts;
  double goldValue = 12345;  // gold in a plain bag, set each time the popup opens
  float mouseTimer = 0;      // seconds, counts down every frame
  float maxTime = 30;        // base wait between visits, seconds
  float maxGoldBagTime = 15; // how long a bag stays, seconds
  bool isShowing = false;
  bool isWatchAds = false;   // the bag on the lawn was earned with a video and pays double
  MouseType currentType = MouseType::NONE;
  int place = -1;            // index in listPos of the last place the mouse used

  // The controller of the current engine context, or null.
  static MouseController* instance(engine::Engine& e);

  void Awake() override;
  void Start() override;
  void Update() override;

  // Tries a visit: the mouse comes only for a high enough cat, with a video ready and the girl in.
  void ShowMouse();
  // Lays the bag where the mouse was; `isX2` makes it pay double.
  void ShowGoldBag(bool isX2);
  // Nothing visiting: hides the bag and arms the next visit.
  void ChangeToNoneType();
  void ChangeToMouseType() { currentType = MouseType::MOUSE; }
  // Ten times the fishing rate of the best cat unlocked; remembered in goldValue.
  double GetGoldValue();
  // A tap on the bag: hides it, shows a coin burst and grants its gold once.
  void OnGoldBagClick();
  // Arms a visit in a random 1 to 1.5 x maxTime seconds, with nothing visiting.
  void ResetTimer();
};

const char* ToString(MouseController::MouseType type);

}  // namespace purrlox
