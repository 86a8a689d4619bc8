/*
 * Runs a figure through repeated trips along a path. Travel resets the trip's clock and starts the
 * Cycle routine, which waits and then switches `state` between walking and idling; Update reads
 * that state and moves the figure only while it is Travel. When the path is used up, Update
 * schedules the next Travel and parks the object. Reset cuts a trip short in the same way, with a
 * longer wait before the next one.
 */
#include "game/garden/character_movement.h"

#include <cmath>
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "game/ads/my_money.h"
#include "game/core/game_events.h"
#include "game/core/singletons.h"
#include "game/persistence/save_data.h"

namespace purrlox {

namespace {
constexpr const char* kCycleRoutine = "Cycle";
// How far ahead along the path she looks to decide which way she faces.
constexpr float kLookAhead = 0.05f;
}  // namespace

void CharacterMovement::Awake() {
  engine::CheckParts(*this, "CharacterMovement",
                     {{"characterTranform", parts.characterTranform},
                      {"skeletonAnimation", parts.skeletonAnimation},
                      {"girlInRoom", parts.girlInRoom}});
}

void CharacterMovement::Start() {
  if (SaveData::IsTutorialDone(engine(), 2)) TravelLater(0);
}

void CharacterMovement::TravelLater(float delay) { StartCoroutine(DelayedTravel(delay)); }

// Yields at least once even for a zero delay, so Travel never runs inside the call that scheduled
// it.
engine::Routine CharacterMovement::DelayedTravel(float delay) {
  if (delay > 0)
    co_await engine::Wait(delay);
  else
    co_await engine::NextFrame();
  Travel();
}

void CharacterMovement::Travel() {
  tempTime = 0;
  StartCoroutine(kCycleRoutine, Cycle());
  Play("Walk", 1);
}

void CharacterMovement::Play(const char* animation, float timeScale) {
  if (auto entry = parts.skeletonAnimation->SetAnimation(0, animation, true)) entry->timeScale = timeScale;
}

// Waits out the rest, then holds her back until a video is ready, asking every 5 seconds. The
// walking and idling loop has no end of its own: Rest stops it by name.
engine::Routine CharacterMovement::Cycle() {
  co_await engine::Wait(count == 0 ? _restFirstTime : _restTime);
  ++count;
  while (!MySingleton<MyMoney>::Instance(engine())->CheckRewardAdsAvailable()) co_await engine::Wait(kVideoRetryTime);
  SetGirlState(false);
  state = CharacterState::Travel;
  co_await engine::Wait(engine().random.Range(5.0f, 10.0f));
  while (true) {
    state = CharacterState::Idle;
    Play("Idle", 1);
    co_await engine::Wait(engine().random.Range(3.0f, 5.0f));
    state = CharacterState::Travel;
    Play("Walk", 1.5f);
    co_await engine::Wait(engine().random.Range(5.0f, 10.0f));
  }
}

void CharacterMovement::Update() {
  if (state != CharacterState::Travel) return;
  // Share of the path walked: 15 of 30 seconds gives 0.5. The clock stands still while she idles,
  // so a pause costs no distance. A travel time of 0 or less ends the trip at once.
  const float r = _travelTime > 0 ? tempTime / _travelTime : 1;
  tempTime += engine().time.deltaTime;
  if (r >= 1) {
    // Only schedules the trip: the new Cycle starts on a later frame, after Rest has stopped the
    // old one.
    TravelLater(0);
    Rest();
    return;
  }
  engine::GameObject& figure = *parts.characterTranform;
  const engine::Vec2 at = path.PointAt(r);
  figure.transform.SetPosition(at);
  const bool facesLeft = path.PointAt(r + kLookAhead).x < at.x;
  // Turned about the vertical axis: mirrored in the picture plane.
  engine::Vec2& scale = figure.transform.localScale;
  // Sets only the sign, so repeated frames do not flip her back and forth and her size is kept.
  scale.x = (facesLeft ? -1.0f : 1.0f) * std::abs(scale.x);
}

void CharacterMovement::Rest() {
  StopCoroutine(kCycleRoutine);
  transform().SetPosition(kParked);
  state = CharacterState::Rest;
  SetGirlState(true);
}

// The figure goes to the start of the path before Rest parks the component's object; where the two
// are one object, the parked position is the one that remains.
void CharacterMovement::Reset() {
  parts.characterTranform->transform.SetPosition(path.PointAt(0));
  TravelLater(_restFirstTime);
  Rest();
}

void CharacterMovement::OnPointerDown(const engine::PointerEvent&) {
  if (engine().input.IsPointerOverUI(engine().input.PointerScreen())) return;
  Raise(OpenX5OfferEvent{});
}

void CharacterMovement::SetGirlState(bool isInRoom) {
  engine::Debug::Log(std::string("girl state : ") + (isInRoom ? "True" : "False"));
  parts.girlInRoom->SetActive(isInRoom);
}

}  // namespace purrlox
