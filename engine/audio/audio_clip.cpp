/*
 * Resolves a clip name under "audio/", opens the file as binary and takes the duration from its
 * header. Each failing step returns an error, so a returned clip had a header that could be
 * parsed.
 */
#include "engine/audio/audio_clip.h"

#include <fstream>

#include "engine/audio/wav_format.h"
#include "engine/io/resources.h"

namespace engine {

Result<AudioClip> LoadAudioClip(const Resources& resources, const std::string& name, AudioLoadType loadType) {
  auto file = resources.Find("audio/" + name);
  if (!file) return Error{"no audio clip " + name};
  std::ifstream in(*file, std::ios::binary);
  if (!in) return Error{"cannot open audio clip " + file->string()};
  auto format = ReadWavFormat(in);
  if (!format) return Error{"audio clip " + name + ": " + format.error()};
  return AudioClip{name, *file, format.value().Seconds(), loadType};
}

}  // namespace engine
