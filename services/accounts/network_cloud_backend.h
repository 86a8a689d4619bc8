// The cloud backend on purrlox-cloud. The login proves the account with the
// device's secret and brings a ticket; a call refused for an expired ticket logs in
// again once and repeats. The version the device's data is based on is kept in the
// data folder ("cloud_sync.json") so that it survives restarts.
#pragma once
#include <mutex>

#include "engine/io/data_folder.h"
#include "services/accounts/account_key.h"
#include "services/accounts/cloud_backend.h"
#include "services/accounts/server_connection.h"

namespace services {

// The base version kept between runs, per backend player id.
class CloudSyncFile {
 public:
  static constexpr const char* kFileName = "cloud_sync.json";
  explicit CloudSyncFile(engine::DataFolder folder) : folder(std::move(folder)) {}
  std::int64_t Load(const std::string& playFabId) const;
  void Store(const std::string& playFabId, std::int64_t version) const;

 private:
  const engine::DataFolder folder;
};

class NetworkCloudBackend final : public CloudBackend {
 public:
  NetworkCloudBackend(const engine::DataFolder& folder, engine::MainThreadQueue& queue, AccountKey& key,
                      std::string serverUrl, double timeoutSeconds);
  ~NetworkCloudBackend() override;
  void Shutdown() override { connection.Shutdown(); }
  int PendingCalls() const override { return connection.Pending(); }

  std::string TitleId() const override;
  void SetTitleId(const std::string& titleId) override;
  bool IsClientLoggedIn() const override;
  void LoginWithCustomID(const std::string& customId, bool createAccount,
                         std::function<void(const CloudLoginReply&)> done) override;
  void GetUserData(const std::string& playFabId, std::function<void(const UserDataReply&)> done) override;
  void UpdateUserData(const UserDataMap& data, std::function<void(const CloudReply&)> done) override;
  void SetBaseVersion(std::int64_t version) override;
  std::int64_t BaseVersion() const override;
  void UpdateUserTitleDisplayName(const std::string& name, std::function<void(const CloudReply&)> done) override;
  void UpdateAvatarUrl(const std::string& url, std::function<void(const CloudReply&)> done) override;

 private:
  struct Session {
    std::string titleId, customId, playFabId, ticket;
    std::int64_t baseVersion = 0;
  };
  // Worker thread: logs in with the session's custom id; false (with `reply` set) on failure.
  bool LoginOnWorker(bool createAccount, CloudLoginReply& reply);
  // Worker thread: a call with the ticket, logging in again once when it has expired.
  ServerAnswer Authorised(const std::string& path, const nlohmann::json* body, CloudReply& reply);
  void Profile(nlohmann::json body, std::function<void(const CloudReply&)> done);

  AccountKey& key;
  CloudSyncFile sync;
  mutable std::mutex mutex;
  Session session;  // guarded by mutex
  // The last upload whose answer never came (it may or may not be stored); guarded by mutex.
  std::optional<UserDataMap> lastUnconfirmed;
  ServerConnection connection;
};

// Fills `reply`'s error from an answer; true when the answer is a success.
bool ReadStatus(const ServerAnswer& answer, CloudReply& reply);

}  // namespace services
