// Small cryptographic helpers of the server: random tokens, SHA-256, and a
// comparison that takes the same time wherever the texts differ.
#pragma once
#include <string>

namespace cloud {

// `bytes` random bytes from the system's generator, as lower-case hex.
std::string RandomHex(size_t bytes);
// SHA-256 of `text`, as lower-case hex.
std::string Sha256Hex(const std::string& text);
// Equality of two texts in time that depends only on their lengths.
bool SameText(const std::string& a, const std::string& b);
// Standard base64 (RFC 4648) decoding; false on any character outside the alphabet.
bool DecodeBase64(const std::string& text, std::string& out);

}  // namespace cloud
