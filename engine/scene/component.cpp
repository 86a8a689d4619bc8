/*
 * Passes a component's enable changes to its scene, and its routine calls to the engine's
 * scheduler with the component itself as owner key.
 */
#include "engine/scene/component.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

Transform& Component::transform() const { return owner->transform; }
EventBus& Component::Bus() const { return eng->events; }

void Component::SetEnabled(bool value) {
  if (enabledSelf == value || destroyed) return;
  enabledSelf = value;
  owner->scene().NoteStructureChange(*owner);
  // Before Awake or while hidden only the flag changes; Scene reads enabledSelf when it activates
  // the object.
  if (!awoken || !owner->activeInHierarchy()) return;
  if (value)
    owner->scene().EnableComponent(this);
  else
    owner->scene().DisableComponent(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) { return StartCoroutine(std::string{}, std::move(routine)); }

// A refused routine is destroyed without its body having run. The test is on the object, so a
// disabled component on an active object can still start one.
RoutineHandle Component::StartCoroutine(const std::string& name, Routine routine) {
  // Like any engine: a hidden object cannot start routines.
  if (!owner->activeInHierarchy() || destroyed) return {};
  return engine().routines.Start(std::move(routine), this, name);
}

void Component::StopCoroutine(const std::string& name) { engine().routines.Stop(this, name); }
void Component::StopCoroutine(RoutineHandle handle) { engine().routines.Stop(handle); }
void Component::StopAllCoroutines() { engine().routines.StopAll(this); }

}  // namespace engine
