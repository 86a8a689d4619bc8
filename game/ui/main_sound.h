// The garden's ambient music: a fixed cycle of the mountain and nature beds on the
// sound controller's music player, restarted after every rewarded video. At start
// it applies the stored mute choices ("Sound", "Music") to the controller.
#pragma once
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "game/core/game_events.h"

namespace purrlox {

class MainSound : public engine::Component, public engine::EventListener<WatchAdsEvent> {
 public:
  // Seconds each bed is given before the next play (a longer clip is cut off).
  static constexpr double kMountainSeconds = 90;
  static constexpr double kNatureSeconds = 30;
  static constexpr double kPauseSeconds = 2;

  std::optional<engine::AudioClip> mountainSound;
  std::optional<engine::AudioClip> natureSound;
  int natureSoundLoopTimes = 0;  // nature plays this many times in a row

  void OnEnable() override;
  void OnDisable() override;
  // Applies the stored mute choices and starts the music cycle.
  void Start() override;
  // One frame later, starts the music cycle again from the mountain bed.
  void OnMMEvent(const WatchAdsEvent& event) override;

 private:
  engine::Routine MusicCycle();
  engine::Routine RestartMusic();
  void PlayBed(const std::optional<engine::AudioClip>& clip);
};

}  // namespace purrlox
