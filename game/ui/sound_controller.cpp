/*
 * Registers the first controller that wakes as the engine's instance, destroys later ones and
 * turns meow requests into numbered effect names for PlaySFX.
 */
#include "game/ui/sound_controller.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/singleton.h"

namespace purrlox {

SoundController* SoundController::instance() {
  engine::Engine* e = engine::Engine::Current();
  return e ? engine::RememberedInstance<SoundController>(*e) : nullptr;
}

void SoundController::Awake() {
  SoundController* current = engine::RememberedInstance<SoundController>(engine());
  if (current && current != this) {
    engine().scene.Destroy(&gameObject());
    return;
  }
  engine::Remember<SoundController>(engine(), this);
}

void SoundController::OnDestroy() {
  // Only the registered controller clears the entry; a duplicate being destroyed must leave the
  // survivor's in place.
  if (engine::RememberedInstance<SoundController>(engine()) == this) engine::Remember<SoundController>(engine(), nullptr);
}

void SoundController::PlaySFX(const std::string& sfxName) { engine::Debug::Log("Play fx" + sfxName); }

void SoundController::PlayRandomMeow() {
  // Advanced before playing: the initial 1 gives meow2 first, and 4 wraps to 1.
  meowIndex = meowIndex + 1 > 4 ? 1 : meowIndex + 1;
  PlaySFX("meow" + std::to_string(meowIndex));
}

}  // namespace purrlox
