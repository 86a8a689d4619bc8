// Stands in for a sound device that is still being opened (a sound card, or the
// search for one, can take a tenth of a second, which the first frame should not
// wait for). Until the real device arrives it behaves as the silent device; when
// it arrives, the looping voices still playing (music and ambient beds) start on
// it at their current volumes, so nothing meant to last is lost. One-shot sounds
// played before that are not heard. Voices keep their ids across the change.
#pragma once
#include <memory>
#include <unordered_map>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/silent_audio_device.h"

namespace engine {

class LateAudioDevice : public AudioDevice {
 public:
  explicit LateAudioDevice(const Time& time) : silent(time) {}

  // Hands over the real device; the looping voices move to it (their count is returned). Once only.
  int Attach(std::unique_ptr<AudioDevice> device);
  bool Attached() const { return real != nullptr; }

  VoiceId Play(const AudioClip& clip, bool loop, float volume) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;

 private:
  struct Early {
    VoiceId silentVoice;
    AudioClip clip;
    bool loop;
    float volume;
  };
  void ForgetFinished();

  SilentAudioDevice silent;
  std::unique_ptr<AudioDevice> real;
  std::unordered_map<VoiceId, Early> early;     // before the device came: our voice -> the silent one
  std::unordered_map<VoiceId, VoiceId> onReal;  // after: our voice -> the real device's
  VoiceId nextVoice = 1;
};

}  // namespace engine
