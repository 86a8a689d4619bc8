// The one-line text form of a saved game, for the clipboard and for files:
// "PURRLOX<version>:" then the base64 of the zlib-compressed bundle JSON, then ":"
// and the CRC-32 of that JSON as eight hex digits. Reading it back refuses anything
// that is not exactly such a line, with a sentence fit to show the player.
#pragma once
#include <cstddef>
#include <string>

#include "engine/core/result.h"
#include "game/persistence/save_bundle.h"

namespace purrlox {

// Longest text accepted as a save, and the largest bundle it may unpack to.
inline constexpr size_t kMaxSaveTextBytes = 1 << 20;
inline constexpr size_t kMaxBundleBytes = 4 << 20;

std::string ExportSaveText(const SaveBundle& bundle);
// Checks the header, the version, the size, the encoding, the checksum and then the
// bundle itself (see BundleFromJson). Surrounding white space is ignored.
engine::Result<SaveBundle> ImportSaveText(const std::string& text);

// The pieces, shared with the tests that build damaged saves.
std::string Base64Encode(const std::string& bytes);
// Nothing (an error) on any character outside the alphabet or a wrong length.
engine::Result<std::string> Base64Decode(const std::string& text);
std::string Compress(const std::string& bytes);
// Fails on damaged data or when the result would pass `limit` bytes.
engine::Result<std::string> Decompress(const std::string& bytes, size_t limit);
unsigned long Crc32(const std::string& bytes);
// "PURRLOX<version>:<base64>:<crc>" over any JSON text.
std::string WrapSaveText(int version, const std::string& json);

}  // namespace purrlox
