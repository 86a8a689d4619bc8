/*
 * Plays named effects on a pool of child audio players and music on one separate player. Awake
 * decides which controller is the remembered instance, and OnEnable then builds the players for
 * that one only. The mute flags are kept here as well as on the players, so a mute set before the
 * players exist still reaches them when they are made.
 */
#include "game/core/sound_controller.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/singleton.h"

namespace purrlox {

SoundController* SoundController::instance(engine::Engine& e) { return engine::RememberedInstance<SoundController>(e); }

void SoundController::Awake() {
  SoundController* current = engine::RememberedInstance<SoundController>(engine());
  if (current && current != this) {
    engine().scene.Destroy(&gameObject());
    return;
  }
  engine::Remember<SoundController>(engine(), this);
}

void SoundController::OnEnable() {
  // A duplicate that gave way in Awake must neither build players nor be kept across scene loads.
  if (engine::RememberedInstance<SoundController>(engine()) != this) return;
  gameObject().DontDestroyOnLoad();
  // Players are made once; enabling the controller again reuses them.
  if (audioSources.empty()) CreatePlayers();
}

void SoundController::OnDestroy() {
  // Only the remembered controller clears the entry; a duplicate being destroyed leaves the real
  // one reachable.
  if (engine::RememberedInstance<SoundController>(engine()) == this) engine::Remember<SoundController>(engine(), nullptr);
}

void SoundController::CreatePlayers() {
  auto& scene = engine().scene;
  for (int i = 0; i < kEffectPlayers; ++i) {
    auto* source = scene.CreateObject("ObjectSound", &gameObject())->AddComponent<engine::AudioSource>();
    source->SetMute(sfxMuted);
    audioSources.emplace_back(source);
  }
  musicAudioSource = scene.CreateObject("objectMusic", &gameObject())->AddComponent<engine::AudioSource>();
  musicAudioSource->SetMute(musicMuted);
}

const engine::AudioClip* SoundController::FindClip(const std::string& name) const {
  for (const auto& clip : clips)
    if (clip.name == name) return &clip;
  return nullptr;
}

void SoundController::PlaySFX(const std::string& sfxName) {
  // Logged before the search, so effects that end up dropped appear in the log too.
  engine::Debug::LogDebug("Play fx" + sfxName);
  for (auto& ref : audioSources) {
    engine::AudioSource* source = ref.get();
    if (!source || source->isPlaying()) continue;
    const engine::AudioClip* clip = FindClip(sfxName);
    // The clip is looked up only once an idle player is found, and an unknown name leaves that
    // player's previous clip in place.
    if (!clip) return;
    source->clip = *clip;
    source->loop = false;
    source->Play();
    return;
  }
}

void SoundController::PlayRandomMeow() {
  // Steps before playing, so the initial 1 gives meow2 first; after 4, the sum 5 exceeds the limit
  // and wraps to 1. The step counts even when PlaySFX drops the sound.
  meowIndex = meowIndex + 1 > 4 ? 1 : meowIndex + 1;
  PlaySFX("meow" + std::to_string(meowIndex));
}

void SoundController::PlayImmediately(const engine::AudioClip& clip, bool loop) {
  engine::AudioSource* music = musicAudioSource.get();
  if (!music) return;
  music->clip = clip;
  music->loop = loop;
  music->Play();
}

void SoundController::MuteSFX(bool isMute) {
  sfxMuted = isMute;
  for (auto& ref : audioSources)
    if (engine::AudioSource* source = ref.get()) source->SetMute(isMute);
}

void SoundController::MuteMusic(bool isMute) {
  musicMuted = isMute;
  if (engine::AudioSource* music = musicAudioSource.get()) music->SetMute(isMute);
}

}  // namespace purrlox
