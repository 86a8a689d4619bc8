// The player's account key, kept in the data folder as "account.json": the social
// user id and the secret this device generated for it. The secret proves the
// account to the server (which stores only its hash); it is never logged. Copying
// the file to another device's data folder signs that device in to the same account.
#pragma once
#include <mutex>
#include <string>

#include "engine/io/data_folder.h"

namespace services {

class AccountKey {
 public:
  static constexpr const char* kFileName = "account.json";

  explicit AccountKey(engine::DataFolder folder);

  // Thread-safe. The stored user id; empty when the device has no account yet.
  std::string UserId() const;
  // Thread-safe. The secret, generated (and written) on first use.
  std::string Secret();
  // Thread-safe. Stores the user id the server gave the account.
  void SetUserId(const std::string& userId);

 private:
  void Write();
  const engine::DataFolder folder;
  mutable std::mutex mutex;
  std::string userId;
  std::string secret;
};

// `bytes` random bytes from the system's source, as lower-case hex.
std::string RandomHexText(size_t bytes);

}  // namespace services
