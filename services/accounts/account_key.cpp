/*
 * Loads the account key when constructed and writes it back whenever the secret is generated or
 * the user id set. One mutex guards both values across threads.
 */
#include "services/accounts/account_key.h"

#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/log.h"

namespace services {

std::string RandomHexText(size_t bytes) {
  static const char* digits = "0123456789abcdef";
  std::random_device source;  // the system's non-deterministic source
  std::string out;
  out.reserve(bytes * 2);
  for (size_t i = 0; i < bytes; ++i) {
    // Each draw gives one byte, written high digit first: 0x3f becomes "3f", so the text is twice
    // `bytes` long.
    const unsigned v = source() & 0xff;
    out.push_back(digits[v >> 4]);
    out.push_back(digits[v & 15]);
  }
  return out;
}

AccountKey::AccountKey(engine::DataFolder f) : folder(std::move(f)) {
  if (!folder.Exists(kFileName)) return;
  auto text = folder.ReadText(kFileName);
  nlohmann::json j = text ? nlohmann::json::parse(text.value(), nullptr, false) : nlohmann::json();
  // Parsing without exceptions yields a non-object on bad text, and that test comes first because
  // value() throws on non-objects. The old file stays until the next Write.
  if (!j.is_object() || !j.value("secret", nlohmann::json()).is_string()) {
    engine::Debug::LogWarning(std::string(kFileName) + ": unreadable; a new key will be made");
    return;
  }
  secret = j["secret"].get<std::string>();
  if (j.contains("userId") && j["userId"].is_string()) userId = j["userId"].get<std::string>();
}

std::string AccountKey::UserId() const {
  std::lock_guard lock(mutex);
  return userId;
}

std::string AccountKey::Secret() {
  std::lock_guard lock(mutex);
  if (secret.empty()) {
    secret = RandomHexText(32);
    Write();
  }
  return secret;
}

void AccountKey::SetUserId(const std::string& id) {
  std::lock_guard lock(mutex);
  userId = id;
  // Ensures the file is not written with an id but no secret.
  if (secret.empty()) secret = RandomHexText(32);
  Write();
}

// The caller must hold the mutex. A failed write is only logged; the values stay in memory.
void AccountKey::Write() {
  nlohmann::ordered_json j;
  j["userId"] = userId;
  j["secret"] = secret;
  if (auto written = folder.WriteText(kFileName, j.dump(2) + "\n"); !written)
    engine::Debug::LogError(std::string(kFileName) + ": " + written.error());
}

}  // namespace services
