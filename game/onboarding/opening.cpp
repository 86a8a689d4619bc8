/*
 * Closes the opening along two routes that meet in RemoveOpening: the animator's "RemoveOpening"
 * event, or CallPlayEnding directly when the component is disabled or the "End" state can't be
 * entered.
 */
#include "game/onboarding/opening.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "game/core/game_events.h"

namespace purrlox {

void Opening::Awake() { engine::CheckParts(*this, "Opening", {{"animator", parts.animator}}); }

void Opening::Start() {
  engine::Debug::Log("opening ..." + gameObject().name);
  parts.animator->onEvent.AddListener([this](const std::string& name) {
    if (name == "RemoveOpening") RemoveOpening();
  });
  gameObject().DontDestroyOnLoad();
}

void Opening::CallPlayEnding() {
  engine::Debug::Log("Play end");
  // A half-wired opening, or an animation without the closing state, simply ends.
  if (!enabled() || !parts.animator->CrossFade("End", 0)) RemoveOpening();
}

void Opening::RemoveOpening() {
  // Both routes may arrive, so the flag keeps FinishOpeningEvent from being raised twice.
  if (removed) return;
  removed = true;
  engine::Debug::Log("remove end");
  Raise(FinishOpeningEvent{});
  engine().scene.Destroy(&gameObject());
}

}  // namespace purrlox
