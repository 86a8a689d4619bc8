#include "game/onboarding/opening.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/core/game_events.h"

namespace purrlox {

void Opening::Start() {
  engine::Debug::Log("opening ..." + gameObject().name);
  if (!animator) animator = gameObject().GetComponent<engine::Animator>();
  if (animator)
    animator->onEvent.AddListener([this](const std::string& name) {
      if (name == "RemoveOpening") RemoveOpening();
    });
  gameObject().DontDestroyOnLoad();
}

void Opening::CallPlayEnding() {
  engine::Debug::Log("Play end");
  if (!animator) animator = gameObject().GetComponent<engine::Animator>();
  // Without an animation the opening simply ends.
  if (!animator || !animator->CrossFade("End", 0)) RemoveOpening();
}

void Opening::RemoveOpening() {
  if (removed) return;
  removed = true;
  engine::Debug::Log("remove end");
  Raise(FinishOpeningEvent{});
  engine().scene.Destroy(&gameObject());
}

}  // namespace purrlox
