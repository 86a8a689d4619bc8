// A sound clip: a name that refers to a shipped audio resource, with its length.
// Clips are small values; the device loads (and caches) the samples behind them.
#pragma once
#include <filesystem>
#include <string>

#include "engine/core/result.h"

namespace engine {

class Resources;

// How a device holds a clip: effects are decoded into memory once; long beds
// are streamed from the file as they play (one stream at a time).
enum class AudioLoadType { Decompressed, Streamed };

struct AudioClip {
  std::string name;            // the resource name, e.g. "meow1"
  std::filesystem::path file;  // the WAV file behind it
  double length = 0;           // seconds
  AudioLoadType loadType = AudioLoadType::Decompressed;
};

// Finds clip `name` among the content's audio resources and reads its length from
// the WAV header (the samples are not read); an error when missing or unreadable.
Result<AudioClip> LoadAudioClip(const Resources& resources, const std::string& name,
                                AudioLoadType loadType = AudioLoadType::Decompressed);

}  // namespace engine
