/*
 * Runs one named coroutine that polls for a ready rewarded video and then lights the glow. The
 * coroutine ends once lit, so the glow stays until a press or a fresh enable puts it out and
 * restarts the polling.
 */
#include "game/economy/speed_x2_button.h"

#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "game/ads/my_money.h"
#include "game/core/singletons.h"

namespace purrlox {

namespace {
constexpr const char* kRoutine = "CheckLoop";
}

void SpeedX2Button::Awake() { engine::CheckParts(*this, "SpeedX2Button", {{"effect", parts.effect}}); }

void SpeedX2Button::Start() {
  parts.effect->SetActive(false);
  StartCoroutine(kRoutine, CheckLoop(0));
}

void SpeedX2Button::OnEnable() {
  // Before Start has run, the first loop is left to Start, so the first showing does not launch it
  // twice.
  if (!IsStarted()) return;
  parts.effect->SetActive(false);
  StopCoroutine(kRoutine);
  StartCoroutine(kRoutine, CheckLoop(0));
}

void SpeedX2Button::RepeatCheck() {
  if (!enabled()) return;
  parts.effect->SetActive(false);
  StopCoroutine(kRoutine);
  StartCoroutine(kRoutine, CheckLoop(kPressPause));
}

engine::Routine SpeedX2Button::CheckLoop(float firstWait) {
  if (firstWait > 0) co_await engine::Wait(firstWait);
  if (!myMoney) myMoney = MySingleton<MyMoney>::Instance(engine());
  while (!myMoney->CheckRewardAdsAvailable()) co_await engine::Wait(kCheckInterval);
  parts.effect->SetActive(true);
}

}  // namespace purrlox
