// A sound player on an object: one clip at a time through the engine's audio
// device. Muting keeps the clip playing at volume 0, so a player that is muted
// is still busy. Hiding or destroying the object stops what it plays.
#pragma once
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::optional<AudioClip> clip;  // what Play starts
  bool loop = false;              // applies from the next Play

  // Starts the clip from its beginning, cutting off what this source played;
  // nothing without a clip or while the source is disabled or hidden.
  void Play();
  // Ends what this source plays.
  void Stop();
  // True while this source's clip is sounding (also when muted).
  bool isPlaying() const;

  bool mute() const { return muted; }
  // Silences (or restores) this source at once, also mid-clip.
  void SetMute(bool value);
  float volume() const { return level; }
  // Sets the volume, clamped to 0..1, at once.
  void SetVolume(float value);

  void OnDisable() override;

 private:
  float Effective() const { return muted ? 0.0f : level; }
  // The device of the current voice, if it is still the engine's device.
  AudioDevice* VoiceDevice() const;

  bool muted = false;
  float level = 1;
  VoiceId voice = 0;
  uint64_t deviceSerial = 0;  // the device the voice plays on
};

}  // namespace engine
