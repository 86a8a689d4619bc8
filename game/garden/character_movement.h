// The walking girl: she walks the length of a path, stopping now and then to idle,
// and a tap on her while she is out opens the x5 offer. She sets out only while a
// rewarded video is ready; at the end of the path she rests and starts again.
#pragma once
#include <cstdint>

#include "engine/anim/spline_path.h"
#include "engine/scene/component.h"
#include "game/garden/character_state.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
}  // namespace engine

namespace purrlox {

class CharacterMovement : public engine::Component {
 public:
  static constexpr float kVideoRetryTime = 5;  // seconds between checks for a ready video
  // Where the component's own object is parked while she rests (out of sight).
  static constexpr engine::Vec2 kParked{20, 20};

  float _travelTime = 30;     // seconds to walk the whole path
  float _restFirstTime = 30;  // wait before her first walk, seconds
  float _restTime = 30;       // wait before every later walk, seconds
  engine::SplinePath path;
  // Her figure and her picture in the room, set by whoever places her and checked
  // when she wakes.
  struct Parts {
    engine::GameObject* characterTranform = nullptr;  // her animated figure
    engine::SkeletonAnimation* skeletonAnimation = nullptr;  // on the figure
    engine::GameObject* girlInRoom = nullptr;  // her picture inside the room
  };
  Parts parts;
  CharacterState state = CharacterState::Travel;
  float tempTime = 0;  // seconds walked on the current trip
  int32_t count = 0;   // cycles started

  void Awake() override;
  void Start() override;
  void Update() override;
  bool HandlesPointer() const override { return true; }
  // Opens the x5 offer unless the touch is over the interface.
  void OnPointerDown(const engine::PointerEvent& e) override;

  // Starts a trip: the cycle routine and the walk.
  void Travel();
  // Back to the start of the path; the next trip comes after `_restFirstTime`.
  void Reset();
  // Shows her room picture when `isInRoom`, hides it otherwise.
  void SetGirlState(bool isInRoom);

 private:
  engine::Routine Cycle();
  void Play(const char* animation, float timeScale);
  void Rest();
  // Calls Travel after `delay` seconds (0: on a following frame).
  void TravelLater(float delay);
  engine::Routine DelayedTravel(float delay);
};

}  // namespace purrlox
