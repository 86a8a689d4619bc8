/*
 * Drives one voice on the engine's audio device, keeping the voice id together with the serial of
 * the device that issued it. Later calls go through VoiceDevice, which gives null unless both
 * still match.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

void AudioSource::Play() {
  // Comes before the checks, so a Play that cannot start anything still ends the earlier sound.
  Stop();
  if (!clip || !isActiveAndEnabled() || !engine().audio) return;
  deviceSerial = engine().audio->Serial();
  voice = engine().audio->Play(*clip, loop, Effective());
}

void AudioSource::Stop() {
  if (AudioDevice* d = VoiceDevice()) d->Stop(voice);
  voice = 0;
}

bool AudioSource::isPlaying() const {
  AudioDevice* d = VoiceDevice();
  return d && d->IsPlaying(voice);
}

void AudioSource::SetMute(bool value) {
  muted = value;
  if (AudioDevice* d = VoiceDevice()) d->SetVolume(voice, Effective());
}

void AudioSource::SetVolume(float value) {
  level = std::clamp(value, 0.0f, 1.0f);
  if (AudioDevice* d = VoiceDevice()) d->SetVolume(voice, Effective());
}

void AudioSource::OnDisable() { Stop(); }

AudioDevice* AudioSource::VoiceDevice() const {
  // A voice started on a device that has since been replaced is gone with it.
  AudioDevice* current = engine().audio.get();
  return voice != 0 && current && current->Serial() == deviceSerial ? current : nullptr;
}

}  // namespace engine
