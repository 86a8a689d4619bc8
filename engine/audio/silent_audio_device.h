// The audio device that makes no sound: a voice "plays" for its clip's real
// length in unscaled time (or until stopped, when looping), so the game's logic
// of busy and free players behaves as it does with a sound card. It is the
// engine's default and what headless runs and tests use.
#pragma once
#include <unordered_map>

#include "engine/audio/audio_device.h"
#include "engine/core/time.h"

namespace engine {

class SilentAudioDevice : public AudioDevice {
 public:
  // `time` is the engine's frame time; voices end by its unscaled clock.
  explicit SilentAudioDevice(const Time& time) : time(time) {}

  VoiceId Play(const AudioClip& clip, bool loop, float volume) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  // The voice's current volume, or a negative value when it is not playing.
  float Volume(VoiceId voice) const;

 private:
  struct Voice {
    double endsAt;  // unscaled seconds; infinity while looping
    float volume;
    bool streamed;
  };
  void ForgetFinished();

  const Time& time;
  std::unordered_map<VoiceId, Voice> voices;
  VoiceId nextVoice = 1;
};

}  // namespace engine
