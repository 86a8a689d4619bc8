// The SDL2_mixer audio device: 16 mixing channels for decoded clips (cached by
// name on first play) and the mixer's one music stream for streamed clips (long
// ambient beds are read from the file as they play, never held in memory).
// Volumes map 0..1 onto the mixer's 0..128.
#pragma once
#include <SDL_mixer.h>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_device.h"

namespace engine::sdl {

class SdlAudio : public AudioDevice {
 public:
  // Opens the default sound device; null with `error` set when there is none
  // (the game then keeps the silent device).
  static std::unique_ptr<SdlAudio> Open(std::string& error);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  VoiceId Play(const AudioClip& clip, bool loop, float volume) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;

  static constexpr int kChannels = 16;

 private:
  SdlAudio() = default;
  Mix_Chunk* Chunk(const AudioClip& clip);
  Mix_Music* Music(const AudioClip& clip);
  // The channel playing `voice`, or -1.
  int ChannelOf(VoiceId voice) const;

  struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
  };
  struct MusicDeleter {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
  };
  std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks;
  std::unordered_map<std::string, std::unique_ptr<Mix_Music, MusicDeleter>> music;
  std::array<VoiceId, kChannels> channelVoice{};  // the voice last started on each channel
  VoiceId musicVoice = 0;
  VoiceId nextVoice = 1;
};

}  // namespace engine::sdl
