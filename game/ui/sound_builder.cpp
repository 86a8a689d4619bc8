/*
 * Loads the game's clips and puts them on two scene objects. Effects are decoded up front and held
 * by a controller, built only when none is remembered or found in the scene; the two beds are
 * streamed by a music object that each build creates. A clip that fails to load is logged and left
 * out, so it costs one sound and not the scene.
 */
#include "game/ui/sound_builder.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/singleton.h"
#include "game/core/garden_parts.h"
#include "game/ui/button_click_sound.h"
#include "game/ui/main_sound.h"
#include "game/core/sound_controller.h"

namespace purrlox {

namespace {
constexpr const char* kAudioFolder = "audio";

std::optional<engine::AudioClip> Clip(engine::Engine& e, const std::string& name, engine::AudioLoadType type) {
  auto clip = engine::LoadAudioClip(e.resources, name, type);
  if (!clip) {
    engine::Debug::LogWarning(clip.error());
    return std::nullopt;
  }
  return std::move(clip.value());
}

// Keeps the long beds out of the effect list, where they would be decoded in full.
bool IsAmbientBed(const std::string& name) { return name == kMountainBed || name == kNatureBed; }

void BuildController(engine::Engine& e) {
  auto* sound = e.scene.CreateObject("SoundController")->AddComponent<SoundController>();
  for (const std::string& name : e.resources.List(kAudioFolder))
    if (!IsAmbientBed(name))
      if (auto clip = Clip(e, name, engine::AudioLoadType::Decompressed)) sound->clips.push_back(std::move(*clip));
}
}  // namespace

void BuildSound(engine::Engine& e, GardenParts& /*parts*/) {
  // The controller of an earlier garden is kept across the reload.
  if (!engine::RememberedInstance<SoundController>(e) && !e.scene.FindObjectOfType<SoundController>())
    BuildController(e);
  InstallClickSound(e);

  auto* music = e.scene.CreateObject("MainSound")->AddComponent<MainSound>();
  // A bed that fails to load stays empty, and PlayBed then skips it.
  music->mountainSound = Clip(e, kMountainBed, engine::AudioLoadType::Streamed);
  music->natureSound = Clip(e, kNatureBed, engine::AudioLoadType::Streamed);
  // The field starts at 0, with which the nature bed would never play.
  music->natureSoundLoopTimes = kNatureLoopTimes;
}

}  // namespace purrlox
