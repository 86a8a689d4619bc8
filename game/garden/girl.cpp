/*
 * Runs a repeating offer as a coroutine: rest, poll until a rewarded video is ready, play the
 * entrance, stay out, then Reset. The tap target goes on when the entrance completes and off in
 * Reset, so it doubles as the offering flag. A tap and the end of the offer both finish in Reset,
 * which starts the walk back beside the next cycle. The mouse controller reads isShowing and holds
 * its mouse back meanwhile.
 */
#include "game/garden/girl.h"

#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "game/ads/my_money.h"
#include "game/ads/remote_setting_variables.h"
#include "game/core/game_events.h"
#include "game/core/singletons.h"
#include "game/persistence/save_data.h"
#include "game/social/facebook_tracking.h"

namespace purrlox {

namespace {
constexpr const char* kCycleRoutine = "ShowOffer";
constexpr const char* kEntrance = "Idle1";
constexpr const char* kOffering = "Idle2";
// The way back plays the first second of the entrance backwards, 1.5 hundredths a frame.
constexpr float kGoBackStart = 100;
constexpr float kGoBackStep = 1.5f;
constexpr float kGoBackEnd = 2;
}  // namespace

Girl* Girl::instance(engine::Engine& e) { return SimpleSingleton<Girl>::Instance(e); }

void Girl::Awake() {
  engine::CheckParts(*this, "Girl",
                     {{"characterTranform", parts.characterTranform},
                      {"skeletonAnimation", parts.skeletonAnimation},
                      {"boxCollider", parts.boxCollider},
                      {"girlInRoom", parts.girlInRoom}});
}

void Girl::StopListening() {
  if (completeListener) parts.skeletonAnimation->onComplete.RemoveListener(completeListener);
  completeListener = 0;
}

void Girl::Start() {
  // Out of sight until her first appearance.
  parts.skeletonAnimation->SetVisible(false);
  parts.boxCollider->SetEnabled(false);
  // The unlock level is checked here once; Reset starts later cycles without asking again.
  if (SaveData::HighestCatUnlock(engine()) >= RemoteSettingVariables::level_unlock_girlx5) {
    engine::Debug::Log("Offer x5: " + gameObject().name);
    ShowOffer();
  }
}

void Girl::ShowOffer() { StartCoroutine(kCycleRoutine, OfferCycle()); }

engine::Routine Girl::OfferCycle() {
  engine::Debug::Log("Show offer x5 ..." + std::to_string(count));
  // Counting comes after the wait: a cycle stopped during the first rest leaves count at 0, so the
  // next one uses _restFirstTime again.
  co_await engine::Wait(count == 0 ? _restFirstTime : _restTime);
  ++count;
  while (true) {
    if (MySingleton<MyMoney>::Instance(engine())->CheckRewardAdsAvailable()) {
      // The entrance starts while the figure is still invisible; isShowing is already set during
      // the short wait.
      PlayGirlAnimation();
      co_await engine::Wait(0.1);
      break;
    }
    co_await engine::Wait(kVideoRetryTime);
  }
  parts.skeletonAnimation->SetVisible(true);
  SetGirlState(false);
  FacebookTracking::SendEvent(engine(), FacebookTracking::GOLD5_ON);
  co_await engine::Wait(kOfferTime);
  // Must stay last: Reset stops this very routine by name before starting its successor.
  Reset();
}

void Girl::PlayGirlAnimation() {
  isShowing = true;
  entering = true;
  engine::Debug::Log("x5 Play girl animation ...");
  engine::SkeletonAnimation& figure = *parts.skeletonAnimation;
  figure.Initialize();
  // The walk back leaves the figure at -1.
  figure.timeScale = 1;
  StopListening();
  completeListener = figure.onComplete.AddListener([this](engine::TrackEntry& entry) { NextAnimation(entry); });
  figure.SetAnimation(0, kEntrance, false);
}

void Girl::NextAnimation(engine::TrackEntry& entry) {
  if (entry.AnimationName() != kEntrance || entry.TrackIndex() != 0) return;
  engine::Debug::Log("x5 Play next animation ...");
  entering = false;
  parts.boxCollider->SetEnabled(true);
  // Dropped before the loop starts, so completed rounds of Idle2 do not come back here.
  StopListening();
  parts.skeletonAnimation->SetAnimation(0, kOffering, true);
}

void Girl::OnPointerDown(const engine::PointerEvent&) {
  if (!parts.boxCollider->enabled() || engine().input.IsPointerOverUI(engine().input.PointerScreen())) return;
  Raise(OpenX5OfferEvent{});
  Reset();
}

void Girl::Reset() {
  isShowing = false;
  entering = false;
  StopCoroutine(kCycleRoutine);
  StopListening();
  parts.boxCollider->SetEnabled(false);
  SetGirlState(true);
  // Started without the cycle's name, so stopping kCycleRoutine does not cut the walk back short.
  StartCoroutine(PlayGirlGoBack());
  engine::Debug::Log("x5 reset");
  ShowOffer();
}

engine::Routine Girl::PlayGirlGoBack() {
  engine::SkeletonAnimation& figure = *parts.skeletonAnimation;
  goingBack = true;
  figure.timeScale = -1;
  std::shared_ptr<engine::TrackEntry> entry = figure.SetAnimation(0, kEntrance, false);
  if (entry) {
    entry->trackTime = 1.0f;
    // The entry's own clock stands still; the loop below moves trackTime by hand.
    entry->timeScale = 0;
  }
  figure.Apply();
  float value = kGoBackStart;
  // From 100 in steps of 1.5 this takes 66 frames: the first writes 0.985 s, the last 0.01 s. The
  // duration therefore follows the frame rate.
  while (value > kGoBackEnd) {
    value -= kGoBackStep;
    if (entry) entry->trackTime = value / 100;
    figure.Apply();
    co_await engine::NextFrame();
  }
  figure.SetVisible(false);
  figure.ClearTracks();
  if (entry) entry->timeScale = 1;
  goingBack = false;
}

void Girl::SetGirlState(bool isInRoom) {
  parts.girlInRoom->SetActive(isInRoom);
}

CharacterState Girl::State() const {
  // Tested first, because isShowing is already true during the entrance.
  if (goingBack || entering) return CharacterState::Travel;
  if (isShowing) return CharacterState::Idle;
  return CharacterState::Rest;
}

bool Girl::IsOffering() const { return parts.boxCollider->enabled(); }

}  // namespace purrlox
