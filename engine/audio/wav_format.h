// The format facts of a RIFF/WAVE file that the audio layer needs without
// decoding it: channel count, sample rate, frame size and the length of the
// sample data, hence the clip's duration.
#pragma once
#include <cstdint>
#include <istream>

#include "engine/core/result.h"

namespace engine {

struct WavFormat {
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t bitsPerSample = 0;
  uint16_t blockAlign = 0;  // bytes per frame (all channels)
  uint64_t dataBytes = 0;   // sample bytes actually present in the file

  // The duration of the sample data in seconds.
  double Seconds() const;
};

// Reads the header chunks of a WAVE stream; an error for anything that is not a
// readable PCM or float WAVE. A data chunk that claims more bytes than the stream
// holds (a truncated file) counts only the bytes present.
Result<WavFormat> ReadWavFormat(std::istream& in);

}  // namespace engine
