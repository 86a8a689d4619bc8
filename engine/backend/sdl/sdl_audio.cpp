/*
 * Plays clips through SDL2_mixer and hands out voice numbers for them. Play sends streamed clips
 * to the single music stream and others to a free channel, loading through the Music and Chunk
 * caches. Stop, IsPlaying and SetVolume map a voice back to the stream or to a channel. Voice
 * numbers only count up, and 0 means that nothing was started.
 */
#include "engine/backend/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine::sdl {

namespace {
constexpr int kRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms: short enough for taps to feel immediate

// Out-of-range volumes are clamped; 0.5 becomes 64.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("cannot start SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
    error = std::string("cannot open the sound device: ") + Mix_GetError();
    // Undoes the successful start above, as no object exists yet whose destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::~SdlAudio() {
  // Playback stops before the sounds are freed, and they are freed while the mixer is still open.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  chunks.clear();
  music.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const AudioClip& clip) {
  auto it = chunks.find(clip.name);
  if (it != chunks.end()) return it->second.get();
  Mix_Chunk* chunk = Mix_LoadWAV(clip.file.string().c_str());
  if (!chunk) Debug::LogWarning("cannot load sound " + clip.name + ": " + Mix_GetError());
  // A clip that failed is remembered too, so it is not read again on every play.
  return chunks.emplace(clip.name, chunk).first->second.get();
}

Mix_Music* SdlAudio::Music(const AudioClip& clip) {
  auto it = music.find(clip.name);
  if (it != music.end()) return it->second.get();
  Mix_Music* stream = Mix_LoadMUS(clip.file.string().c_str());
  if (!stream) Debug::LogWarning("cannot open sound stream " + clip.name + ": " + Mix_GetError());
  return music.emplace(clip.name, stream).first->second.get();
}

VoiceId SdlAudio::Play(const AudioClip& clip, bool loop, float volume) {
  if (clip.loadType == AudioLoadType::Streamed) {
    // A new stream replaces the one playing, and the old voice number then matches nothing.
    Mix_Music* stream = Music(clip);
    if (!stream) return 0;
    Mix_VolumeMusic(MixerVolume(volume));
    // The mixer counts plays: 1 is once, -1 forever.
    if (Mix_PlayMusic(stream, loop ? -1 : 1) != 0) return 0;
    musicVoice = nextVoice++;
    return musicVoice;
  }
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return 0;
  // The volume is set before the start, so a muted voice never clicks in.
  int channel = Mix_GroupAvailable(-1);
  // With all channels busy the sound is dropped; no running voice is cut off.
  if (channel < 0 || channel >= kChannels) return 0;
  Mix_Volume(channel, MixerVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
  // Overwriting the slot retires the former voice, so a late Stop for it cannot silence this
  // sound.
  channelVoice[channel] = nextVoice++;
  return channelVoice[channel];
}

int SdlAudio::ChannelOf(VoiceId voice) const {
  // Idle slots hold 0, so voice 0 would otherwise match one of them.
  if (voice == 0) return -1;
  for (int c = 0; c < kChannels; ++c)
    if (channelVoice[c] == voice) return c;
  return -1;
}

void SdlAudio::Stop(VoiceId voice) {
  if (voice != 0 && voice == musicVoice) {
    Mix_HaltMusic();
    musicVoice = 0;
  } else if (int c = ChannelOf(voice); c >= 0) {
    Mix_HaltChannel(c);
    channelVoice[c] = 0;
  }
}

bool SdlAudio::IsPlaying(VoiceId voice) const {
  if (voice != 0 && voice == musicVoice) return Mix_PlayingMusic() != 0;
  int c = ChannelOf(voice);
  // A slot keeps its voice after the sound ends, so the mixer has the last word.
  return c >= 0 && Mix_Playing(c) != 0;
}

void SdlAudio::SetVolume(VoiceId voice, float volume) {
  if (voice != 0 && voice == musicVoice)
    Mix_VolumeMusic(MixerVolume(volume));
  else if (int c = ChannelOf(voice); c >= 0)
    Mix_Volume(c, MixerVolume(volume));
}

}  // namespace engine::sdl
