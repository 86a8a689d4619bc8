// The girl, Lina: from time to time she steps out of the house into the yard and
// offers the x5 gold boost. She waits her rest time, comes out only while a
// rewarded video is ready, plays her entrance ("Idle1", not tappable yet), then
// waits with "Idle2" looping; a tap on her opens the x5 offer. After 30 s, a tap
// or a granted boost she walks back in (her entrance played backwards) and the
// cycle starts over. While she is out, her picture in the room is hidden.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/scene/component.h"
#include "game/garden/character_state.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine

namespace purrlox {

class Girl : public engine::Component {
 public:
  static constexpr float kOfferTime = 30;      // seconds she stays out offering
  static constexpr float kVideoRetryTime = 5;  // seconds between checks for a ready video

  float _restFirstTime = 30;  // wait before her first appearance, seconds
  float _restTime = 30;       // wait before every later appearance, seconds
  // Her figure and her picture in the room, wired by her builder and checked when
  // she wakes.
  struct Parts {
    engine::GameObject* characterTranform = nullptr;  // her animated figure
    engine::SkeletonAnimation* skeletonAnimation = nullptr;  // on the figure
    engine::BoxCollider2D* boxCollider = nullptr;            // on the figure: her tap target
    engine::GameObject* girlInRoom = nullptr;  // her picture inside the room
  };
  Parts parts;
  int32_t count = 0;       // appearance cycles started
  bool isShowing = false;  // from the start of her appearance until she is reset

  // The girl of the current engine context, or null.
  static Girl* instance(engine::Engine& e);

  void Awake() override;
  void Start() override;
  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const engine::PointerEvent& e) override;

  // Starts one appearance cycle beside any that is running.
  void ShowOffer();
  // Ends the current appearance: she walks back in and exactly one new cycle starts.
  void Reset();
  // Shows her room picture when `isInRoom`, hides it otherwise.
  void SetGirlState(bool isInRoom);

  // Rest while out of sight, Travel while she comes out or goes back in, Idle while she offers.
  CharacterState State() const;
  // True while a tap on her opens the x5 offer.
  bool IsOffering() const;

 private:
  engine::Routine OfferCycle();
  engine::Routine PlayGirlGoBack();
  void PlayGirlAnimation();
  void NextAnimation(engine::TrackEntry& entry);
  void StopListening();

  unsigned completeListener = 0;  // the entrance's completion listener, 0 when none
  bool goingBack = false;
  bool entering = false;
};

}  // namespace purrlox
