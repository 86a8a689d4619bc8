/*
 * Runs two coroutines on one component: the cycle, which plays beds until it is stopped, and a
 * restart, which an ad event starts to replace the cycle. The cycle runs under a fixed routine
 * name, so the restart can stop it by that name. Beds go through PlayBed, which does nothing
 * without a controller or a clip while the cycle keeps its timing.
 */
#include "game/ui/main_sound.h"

#include "engine/engine.h"
#include "game/persistence/save_data.h"
#include "game/core/sound_controller.h"

namespace purrlox {

namespace {
constexpr const char* kCycleRoutine = "MusicCycle";
constexpr const char* kRestartRoutine = "RestartMusic";
}  // namespace

void MainSound::OnEnable() { SubscribeEvents<WatchAdsEvent>(); }

void MainSound::OnDisable() { UnsubscribeAllEvents(); }

void MainSound::Start() {
  if (SoundController* sound = SoundController::instance(engine())) {
    if (SaveData::isSoundMute(engine())) sound->MuteSFX(true);
    if (SaveData::isMusicMute(engine())) sound->MuteMusic(true);
  }
  StartCoroutine(kCycleRoutine, MusicCycle());
}

void MainSound::OnMMEvent(const WatchAdsEvent&) { StartCoroutine(kRestartRoutine, RestartMusic()); }

engine::Routine MainSound::RestartMusic() {
  co_await engine::NextFrame();
  // Without this stop, two cycles would run side by side and cut off each other's beds.
  StopCoroutine(kCycleRoutine);
  StartCoroutine(kCycleRoutine, MusicCycle());
}

void MainSound::PlayBed(const std::optional<engine::AudioClip>& clip) {
  SoundController* sound = SoundController::instance(engine());
  if (sound && clip) sound->PlayImmediately(*clip, false);
}

engine::Routine MainSound::MusicCycle() {
  PlayBed(mountainSound);
  co_await engine::Wait(kMountainSeconds);
  while (true) {
    co_await engine::Wait(kPauseSeconds);
    // With 2 loops the mountain bed starts at 0 s, nature at 92 and 122, the mountain again at 152
    // and nature at 244. With 0 loops nature is skipped.
    for (int i = 0; i < natureSoundLoopTimes; ++i) {
      PlayBed(natureSound);
      co_await engine::Wait(kNatureSeconds);
    }
    PlayBed(mountainSound);
    co_await engine::Wait(kMountainSeconds);
  }
}

}  // namespace purrlox
