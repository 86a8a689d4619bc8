/*
 * Turns a save bundle into one line of text and back. Export passes the JSON through zlib and
 * base64 and appends a CRC-32 of the uncompressed JSON; import undoes those steps in reverse and
 * stops at the first failure. The helpers report short internal errors, which ImportSaveText
 * replaces with sentences for the player, while the result of BundleFromJson is returned as it is.
 * No state is kept between calls.
 */
#include "game/persistence/save_transfer.h"

#include <cstdio>
#include <string_view>

#include <zlib.h>

namespace purrlox {

namespace {
constexpr std::string_view kHeader = "PURRLOX";
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The result is a view into the caller's text and must not outlive it. Text of white space alone
// gives an empty view.
std::string_view Trim(std::string_view s) {
  const char* ws = " \t\r\n";
  size_t a = s.find_first_not_of(ws);
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(ws);
  return s.substr(a, b - a + 1);
}

// The mask matters where unsigned long has 64 bits. Zero padding and lower case are part of the
// format: ImportSaveText wants exactly eight such digits and compares them as text.
std::string Hex8(unsigned long v) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08lx", v & 0xffffffffUL);
  return buf;
}
}  // namespace

std::string Base64Encode(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  // Written as i + 2 < size because size() - 2 would wrap around for inputs shorter than two
  // bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    unsigned n = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
    out += kAlphabet[n >> 18];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  // One leftover byte becomes two letters and "==", two become three letters and "=". The single
  // byte "M" (0x4D) gives n = 0x4D0000, whose top six-bit groups are 19 and 16, so "TQ==".
  if (size_t rest = bytes.size() - i; rest) {
    unsigned n = (unsigned char)bytes[i] << 16 | (rest == 2 ? (unsigned char)bytes[i + 1] << 8 : 0);
    out += kAlphabet[n >> 18];
    out += kAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

engine::Result<std::string> Base64Decode(const std::string& text) {
  if (text.size() % 4 != 0) return engine::Error{"bad length"};
  int value[256];
  // -1 marks bytes outside the alphabet. '=' is one of them, so it is refused wherever the padding
  // test below does not accept it.
  for (int& v : value) v = -1;
  for (int k = 0; k < 64; ++k) value[(unsigned char)kAlphabet[k]] = k;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    int pad = 0;
    unsigned n = 0;
    for (size_t k = 0; k < 4; ++k) {
      unsigned char c = text[i + k];
      int v = value[c];
      // Padding counts only in the last two places of the final group. Once one '=' has been seen,
      // a letter after it fails, so "TQ=A" is refused.
      if (c == '=' && last && k >= 2) {
        ++pad;
        v = 0;
      } else if (v < 0 || pad) {
        return engine::Error{"bad character"};
      }
      n = n << 6 | static_cast<unsigned>(v);
    }
    out += static_cast<char>(n >> 16);
    if (pad < 2) out += static_cast<char>((n >> 8) & 255);
    if (pad < 1) out += static_cast<char>(n & 255);
  }
  return out;
}

std::string Compress(const std::string& bytes) {
  // compressBound gives the worst-case size, so the buffer cannot be too small; compress2 then
  // sets size to the bytes really used. A failure returns an empty string, which a real zlib
  // stream never is.
  uLongf size = compressBound(bytes.size());
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                bytes.size(), Z_BEST_COMPRESSION) != Z_OK)
    return {};
  out.resize(size);
  return out;
}

// Inflates in 16 KB chunks and checks the limit after each, so a tiny input that expands
// enormously is stopped no more than one chunk past the limit.
engine::Result<std::string> Decompress(const std::string& bytes, size_t limit) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return engine::Error{"inflate init"};
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  char chunk[16384];
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    out.append(chunk, sizeof chunk - z.avail_out);
    if (out.size() > limit) {
      inflateEnd(&z);
      return engine::Error{"too large"};
    }
    // A full chunk may leave output waiting inside zlib, so the loop goes round again even with no
    // input left. Only spare room in the chunk shows that nothing more is coming, and rc then
    // stays Z_OK, which counts as damaged below.
    if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;  // input ended before the stream did
  }
  // Bytes left over after the end of the stream count as damage too.
  bool complete = rc == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  if (!complete) return engine::Error{"damaged"};
  return out;
}

unsigned long Crc32(const std::string& bytes) {
  return crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
}

std::string WrapSaveText(int version, const std::string& json) {
  return std::string(kHeader) + std::to_string(version) + ":" + Base64Encode(Compress(json)) + ":" + Hex8(Crc32(json));
}

std::string ExportSaveText(const SaveBundle& bundle) { return WrapSaveText(kSaveBundleVersion, BundleToJson(bundle)); }

engine::Result<SaveBundle> ImportSaveText(const std::string& raw) {
  if (raw.size() > kMaxSaveTextBytes) return engine::Error{"This text is too large to be a Purrlox save."};
  std::string_view text = Trim(raw);
  if (text.substr(0, kHeader.size()) != kHeader) return engine::Error{"This is not a Purrlox save."};
  size_t colon = text.find(':');
  // Without a colon the length is 0, which avoids subtracting from npos; the next test then
  // refuses the text.
  std::string_view digits = text.substr(kHeader.size(), colon == std::string_view::npos ? 0 : colon - kHeader.size());
  // Six digits at most keep std::stoi within int. Refusing a leading zero leaves one spelling per
  // version and also rules out version 0.
  if (colon == std::string_view::npos || digits.empty() || digits.size() > 6 ||
      digits.find_first_not_of("0123456789") != std::string_view::npos || digits[0] == '0')
    return engine::Error{"This is not a Purrlox save."};
  // Only newer versions stop here. Older ones go on to BundleFromJson, which receives the JSON but
  // not this number.
  if (std::stoi(std::string(digits)) > kSaveBundleVersion)
    return engine::Error{"This save comes from a newer version of the game; update the game to load it."};
  std::string_view body = text.substr(colon + 1);
  size_t second = body.rfind(':');
  if (second == std::string_view::npos || body.size() - second - 1 != 8)
    return engine::Error{"The save is incomplete: its checksum is missing."};
  std::string checksum(body.substr(second + 1));
  if (checksum.find_first_not_of("0123456789abcdef") != std::string::npos)
    return engine::Error{"The save is incomplete: its checksum is missing."};
  auto packed = Base64Decode(std::string(body.substr(0, second)));
  if (!packed) return engine::Error{"The save is damaged: it holds characters that do not belong to it."};
  auto json = Decompress(packed.value(), kMaxBundleBytes);
  if (!json) {
    // This compares the error text itself, so it must stay the same as the one Decompress returns.
    if (json.error() == "too large") return engine::Error{"This text is too large to be a Purrlox save."};
    return engine::Error{"The save is damaged or incomplete."};
  }
  // The checksum covers the unpacked JSON, so it can only be compared after both decoding steps.
  if (Hex8(Crc32(json.value())) != checksum) return engine::Error{"The save is damaged: its checksum does not match."};
  return BundleFromJson(json.value());
}

}  // namespace purrlox
