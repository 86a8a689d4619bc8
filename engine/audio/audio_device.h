// The sound output the engine context owns. Sources ask it to start, stop and
// change the volume of voices; a voice is a handle that goes stale on its own when
// the clip ends, so asking about a finished or unknown voice is always safe.
// Backends: the silent device (the default, also headless) and the SDL mixer.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace engine {

// A playing clip; 0 is no voice.
using VoiceId = uint64_t;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Unique for every device made in this process, so a voice of a replaced device is never taken for a new one's.
  uint64_t Serial() const { return serial; }
  // Starts `clip` from its beginning at `volume` (0..1), once or looping; 0 when it
  // cannot play. Starting a streamed clip ends the stream that was playing.
  virtual VoiceId Play(const AudioClip& clip, bool loop, float volume) = 0;
  // Ends the voice at once; nothing for a finished or unknown voice.
  virtual void Stop(VoiceId voice) = 0;
  // True while the voice is sounding (a muted voice still plays).
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Changes the voice's volume (0..1) while it plays.
  virtual void SetVolume(VoiceId voice, float volume) = 0;

 private:
  static inline std::atomic<uint64_t> lastSerial{0};
  const uint64_t serial = ++lastSerial;
};

}  // namespace engine
