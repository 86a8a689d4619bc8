#include "game/economy/speed_x2_button.h"

#include "engine/engine.h"
#include "game/ads/my_money.h"
#include "game/core/singletons.h"

namespace purrlox {

namespace {
constexpr const char* kRoutine = "CheckLoop";
}

void SpeedX2Button::Start() {
  if (effect) effect->SetActive(false);
  StartCoroutine(kRoutine, CheckLoop(0));
}

void SpeedX2Button::OnEnable() {
  if (!IsStarted()) return;
  if (effect) effect->SetActive(false);
  StopCoroutine(kRoutine);
  StartCoroutine(kRoutine, CheckLoop(0));
}

void SpeedX2Button::RepeatCheck() {
  if (effect) effect->SetActive(false);
  StopCoroutine(kRoutine);
  StartCoroutine(kRoutine, CheckLoop(kPressPause));
}

engine::Routine SpeedX2Button::CheckLoop(float firstWait) {
  if (firstWait > 0) co_await engine::Wait(firstWait);
  if (!myMoney) myMoney = MySingleton<MyMoney>::Instance(engine());
  while (!myMoney->CheckRewardAdsAvailable()) co_await engine::Wait(kCheckInterval);
  if (effect) effect->SetActive(true);
}

}  // namespace purrlox
