/*
 * Walks the chunks of a RIFF stream until it reaches the sample data, collecting the format on the
 * way. The format chunk has to come before the data chunk, and other chunks are skipped by their
 * stated size. Reading stops at the data chunk's header, so the samples are not read and later
 * chunks are ignored.
 */
#include "engine/audio/wav_format.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace engine {

namespace {
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Little-endian: bytes 44 AC 00 00 give 44100. The top byte is cast first because shifting it by
// 24 as an int could reach the sign bit.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool ReadBytes(std::istream& in, unsigned char* out, size_t n) {
  in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
  return static_cast<size_t>(in.gcount()) == n;
}

// Bytes left in the stream from the current position.
uint64_t Remaining(std::istream& in) {
  std::streampos here = in.tellg();
  in.seekg(0, std::ios::end);
  std::streampos end = in.tellg();
  in.seekg(here);
  return end > here ? static_cast<uint64_t>(end - here) : 0;
}
}  // namespace

double WavFormat::Seconds() const {
  if (sampleRate == 0 || blockAlign == 0) return 0;
  // The integer division drops an incomplete last frame: 10 bytes at 4 per frame count as 2
  // frames.
  return static_cast<double>(dataBytes / blockAlign) / sampleRate;
}

Result<WavFormat> ReadWavFormat(std::istream& in) {
  std::array<unsigned char, 12> riff{};
  if (!ReadBytes(in, riff.data(), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
      std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
    return Error{"not a WAVE file"};

  WavFormat format;
  bool haveFormat = false;
  std::array<unsigned char, 8> header{};
  while (ReadBytes(in, header.data(), header.size())) {
    uint64_t size = U32(header.data() + 4);
    // A chunk of 5 bytes is followed by one pad byte, so 6 are skipped.
    uint64_t skip = size + (size & 1);  // chunks are padded to an even size
    if (std::memcmp(header.data(), "fmt ", 4) == 0) {
      if (size < 16) return Error{"WAVE format chunk too short"};
      std::array<unsigned char, 16> fmt{};
      if (!ReadBytes(in, fmt.data(), fmt.size())) return Error{"WAVE format chunk cut off"};
      uint16_t tag = U16(fmt.data());
      if (tag != kFormatPcm && tag != kFormatFloat && tag != kFormatExtensible)
        return Error{"WAVE sample format " + std::to_string(tag) + " not supported"};
      format.channels = U16(fmt.data() + 2);
      format.sampleRate = U32(fmt.data() + 4);
      format.blockAlign = U16(fmt.data() + 12);
      format.bitsPerSample = U16(fmt.data() + 14);
      if (format.channels == 0 || format.sampleRate == 0 || format.blockAlign == 0)
        return Error{"WAVE format chunk has zero channels, rate or frame size"};
      haveFormat = true;
      // These 16 bytes are already consumed; an 18-byte format chunk leaves 2 to skip.
      skip -= fmt.size();
    } else if (std::memcmp(header.data(), "data", 4) == 0) {
      if (!haveFormat) return Error{"WAVE data before its format chunk"};
      // Remaining puts the read position back, so the stream is left at the first sample byte.
      format.dataBytes = std::min(size, Remaining(in));
      return format;
    }
    in.seekg(static_cast<std::streamoff>(skip), std::ios::cur);
    if (!in) break;
  }
  return Error{haveFormat ? "WAVE file has no sample data" : "WAVE file has no format chunk"};
}

}  // namespace engine
