// The cloud game backend as the game sees it: a login by custom id, the player's
// user data (a map of string keys to string values), the display name and avatar
// address. Every answer reaches its callback on the main thread in a later frame.
//
// Uploads are versioned: the client remembers the version of the cloud copy its
// data is based on, and an upload over a newer copy is refused (Conflict), so a
// stale device never overwrites newer progress.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace services {

enum class CloudErrorKind { None, Network, Unauthorized, Conflict, Refused, Server };

struct CloudReply {
  CloudErrorKind error = CloudErrorKind::None;
  long status = 0;      // the server's status code; 0 without an answer
  std::string message;  // what went wrong, for the log
  bool ok() const { return error == CloudErrorKind::None; }
};

struct CloudLoginReply : CloudReply {
  std::string playFabId;  // the backend's own player id
  bool newlyCreated = false;
};

using UserDataMap = std::map<std::string, std::string>;

struct UserDataReply : CloudReply {
  std::optional<UserDataMap> data;  // none when the account holds nothing
  std::int64_t version = 0;         // the version of the copy read
};

class CloudBackend {
 public:
  virtual ~CloudBackend() = default;
  // Stops the background work; later calls answer nothing.
  virtual void Shutdown() {}
  // Calls whose answers have not reached their callbacks yet (tools wait on it).
  virtual int PendingCalls() const { return 0; }

  // The game's application id on the backend; empty until set.
  virtual std::string TitleId() const = 0;
  virtual void SetTitleId(const std::string& titleId) = 0;
  virtual bool IsClientLoggedIn() const = 0;

  virtual void LoginWithCustomID(const std::string& customId, bool createAccount,
                                 std::function<void(const CloudLoginReply&)> done) = 0;
  // Every key of the player; only the logged-in player's own id is served.
  virtual void GetUserData(const std::string& playFabId, std::function<void(const UserDataReply&)> done) = 0;
  // Writes `data` over the copy of the remembered version; on success that version
  // moves to the new one. Conflict when the cloud holds a newer copy.
  virtual void UpdateUserData(const UserDataMap& data, std::function<void(const CloudReply&)> done) = 0;
  // The version of the cloud copy the device's data is now based on (after the
  // player chose between the cloud copy and the local one).
  virtual void SetBaseVersion(std::int64_t version) = 0;
  virtual std::int64_t BaseVersion() const = 0;
  virtual void UpdateUserTitleDisplayName(const std::string& name, std::function<void(const CloudReply&)> done) = 0;
  virtual void UpdateAvatarUrl(const std::string& url, std::function<void(const CloudReply&)> done) = 0;
};

// A readable report of a failed call.
std::string GenerateErrorReport(const CloudReply& reply);

}  // namespace services
