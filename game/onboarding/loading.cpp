/*
 * Loads the next scene half a second after Start and closes the screen once, whichever of two
 * watchers is first: the LoadMapScene coroutine at 98 percent progress, or Update when loading has
 * ended. callOpen stops the later one from closing again. The frame rate is lowered from OnEnable
 * until OnDestroy.
 */
#include "game/onboarding/loading.h"

#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "game/onboarding/opening.h"

namespace purrlox {

void Loading::Awake() {
  engine::CheckParts(*this, "Loading", {{"openManager", parts.openManager}, {"progressBar", parts.progressBar}});
}

void Loading::OnEnable() {
  frameRateBefore = engine().targetFrameRate;
  engine().targetFrameRate = 30;
}

// The garden runs at the rate it had before the loading screen asked for less.
void Loading::OnDestroy() { engine().targetFrameRate = frameRateBefore; }

void Loading::Start() { StartCoroutine(StartLoading()); }

engine::Routine Loading::StartLoading() {
  co_await engine::Wait(0.5);
  StartCoroutine("LoadMapScene", LoadMapScene());
}

engine::Routine Loading::LoadMapScene() {
  loadStarted = engine().LoadSceneAsync(kNextScene);
  // With loadStarted false Update stays idle too; otherwise it would take "not loading" for
  // "finished" and close the screen.
  if (!loadStarted) co_return;
  while (engine().IsLoading()) {
    if (engine().LoadProgress() >= 0.98f && !callOpen) HideLoading();
    co_await engine::NextFrame();
  }
}

void Loading::Update() {
  if (!loadStarted) return;
  const float progress = engine().LoadProgress();
  if (engine().IsLoading()) {
    parts.progressBar->transform.localScale = {progress, 1};
    engine::Debug::Log("loading ..." + std::to_string(progress));
  } else if (!callOpen) {
    HideLoading();
  }
}

void Loading::HideLoading() {
  if (callOpen) return;
  engine::Debug::Log("End loading ...");
  parts.openManager->CallPlayEnding();
  parts.progressBar->transform.localScale = {1, 1};
  callOpen = true;
}

}  // namespace purrlox
