/*
 * Simulates playback with a table of end times compared against the engine's unscaled clock.
 * Nothing runs when a voice ends: it merely stops counting as playing, and its entry stays until
 * the next Play sweeps it out.
 */
#include "engine/audio/silent_audio_device.h"

#include <limits>

namespace engine {

VoiceId SilentAudioDevice::Play(const AudioClip& clip, bool loop, float volume) {
  ForgetFinished();
  bool streamed = clip.loadType == AudioLoadType::Streamed;
  // Like the mixer: only one stream plays at a time.
  if (streamed)
    for (auto it = voices.begin(); it != voices.end();)
      it = it->second.streamed ? voices.erase(it) : std::next(it);
  // A 2.5 second clip started at 10 ends at 12.5, and at exactly 12.5 it already counts as
  // finished.
  double endsAt = loop ? std::numeric_limits<double>::infinity() : time.unscaledTime + clip.length;
  VoiceId id = nextVoice++;
  voices[id] = Voice{endsAt, volume, streamed};
  return id;
}

void SilentAudioDevice::Stop(VoiceId voice) { voices.erase(voice); }

bool SilentAudioDevice::IsPlaying(VoiceId voice) const {
  auto it = voices.find(voice);
  return it != voices.end() && time.unscaledTime < it->second.endsAt;
}

void SilentAudioDevice::SetVolume(VoiceId voice, float volume) {
  if (auto it = voices.find(voice); it != voices.end()) it->second.volume = volume;
}

// IsPlaying is true only for a voice in the table, so `at` cannot throw.
float SilentAudioDevice::Volume(VoiceId voice) const { return IsPlaying(voice) ? voices.at(voice).volume : -1; }

void SilentAudioDevice::ForgetFinished() {
  for (auto it = voices.begin(); it != voices.end();)
    it = time.unscaledTime >= it->second.endsAt ? voices.erase(it) : std::next(it);
}

}  // namespace engine
