/*
 * Routes each call by which map holds the voice: `early` for voices on the silent device, `onReal`
 * for those on the attached one. Callers only see ids from nextVoice, so Attach can move a voice
 * between the maps without its id changing.
 */
#include "engine/audio/late_audio_device.h"

#include <algorithm>
#include <vector>

namespace engine {

int LateAudioDevice::Attach(std::unique_ptr<AudioDevice> device) {
  // A null device or a second one is refused with 0, and a refused device is destroyed with the
  // parameter.
  if (real || !device) return 0;
  real = std::move(device);
  // In the order they started, so the stream started last is the one that plays.
  std::vector<VoiceId> order;
  for (const auto& [id, v] : early)
    if (v.loop && silent.IsPlaying(v.silentVoice)) order.push_back(id);
  // The map has no order, but ids are handed out ascending, so sorting them restores the starting
  // order.
  std::sort(order.begin(), order.end());
  for (VoiceId id : order) {
    const Early& v = early.at(id);
    // A loop the real device refuses gets no entry, so its id then reads as not playing.
    if (VoiceId r = real->Play(v.clip, true, v.volume)) onReal[id] = r;
  }
  for (const auto& [id, v] : early) silent.Stop(v.silentVoice);
  early.clear();
  return static_cast<int>(onReal.size());
}

VoiceId LateAudioDevice::Play(const AudioClip& clip, bool loop, float volume) {
  if (!real) {
    const VoiceId s = silent.Play(clip, loop, volume);
    if (!s) return 0;
    const VoiceId id = nextVoice++;
    early.emplace(id, Early{s, clip, loop, volume});
    // Voices that end by themselves are not removed by a Stop, so entries are swept once there are
    // more than 64.
    if (early.size() > 64) ForgetFinished();
    return id;
  }
  const VoiceId r = real->Play(clip, loop, volume);
  if (!r) return 0;
  const VoiceId id = nextVoice++;
  onReal[id] = r;
  if (onReal.size() > 64) ForgetFinished();
  return id;
}

void LateAudioDevice::Stop(VoiceId voice) {
  if (auto it = early.find(voice); it != early.end()) {
    silent.Stop(it->second.silentVoice);
    early.erase(it);
  } else if (auto r = onReal.find(voice); r != onReal.end()) {
    real->Stop(r->second);
    onReal.erase(r);
  }
}

bool LateAudioDevice::IsPlaying(VoiceId voice) const {
  if (auto it = early.find(voice); it != early.end()) return silent.IsPlaying(it->second.silentVoice);
  auto r = onReal.find(voice);
  return r != onReal.end() && real->IsPlaying(r->second);
}

void LateAudioDevice::SetVolume(VoiceId voice, float volume) {
  if (auto it = early.find(voice); it != early.end()) {
    it->second.volume = volume;
    silent.SetVolume(it->second.silentVoice, volume);
  } else if (auto r = onReal.find(voice); r != onReal.end()) {
    real->SetVolume(r->second, volume);
  }
}

void LateAudioDevice::ForgetFinished() {
  for (auto it = early.begin(); it != early.end();)
    it = silent.IsPlaying(it->second.silentVoice) ? std::next(it) : early.erase(it);
  // `real` may still be null here, but then onReal is empty and the loop body does not run.
  for (auto it = onReal.begin(); it != onReal.end();)
    it = real->IsPlaying(it->second) ? std::next(it) : onReal.erase(it);
}

}  // namespace engine
