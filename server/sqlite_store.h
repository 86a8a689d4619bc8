// The embedded store: one SQLite file, one connection shared under a lock (WAL
// journal, so readers of other processes are not blocked by a writer). The
// journal is folded back into the file by a thread of its own, so the disk
// flushes that takes never hold up a request.
#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>
#include <string>

#include "server/cloud_store.h"

struct sqlite3;

namespace cloud {

class SqliteStore final : public Store {
 public:
  // Opens or creates the file; throws StoreError when it cannot.
  explicit SqliteStore(const std::string& path);
  ~SqliteStore() override;

  void Migrate() override;
  bool CreateSocialAccount(const SocialAccount& account) override;
  std::optional<SocialAccount> FindSocialAccount(const std::string& userId) override;
  bool UpdateSocialProfile(const std::string& userId, const std::optional<std::string>& name,
                           const std::optional<std::string>& avatar,
                           const std::optional<std::string>& pictureBase64) override;
  void AddGameRequest(const std::string& userId, const std::string& message, const std::string& action,
                      std::int64_t now) override;
  std::int64_t CountGameRequests(const std::string& userId) override;
  bool CreateCloudAccount(const CloudAccount& account) override;
  std::optional<CloudAccount> FindCloudAccount(const std::string& customId) override;
  void UpdateCloudProfile(const std::string& playerId, const std::optional<std::string>& displayName,
                          const std::optional<std::string>& avatarUrl) override;
  void SaveTicket(const std::string& ticketHash, TicketScope scope, const std::string& subject,
                  std::int64_t expiresAt) override;
  std::optional<std::string> TicketSubject(const std::string& ticketHash, TicketScope scope,
                                           std::int64_t now) override;
  void PurgeTickets(std::int64_t now) override;
  UserData ReadUserData(const std::string& playerId) override;
  WriteOutcome WriteUserData(const std::string& playerId, const std::map<std::string, std::string>& values,
                             std::int64_t baseVersion) override;

 private:
  void Exec(const char* sql);
  void Checkpoints(std::string path);
  std::mutex mutex;
  sqlite3* db = nullptr;
  std::mutex checkpointMutex;
  std::condition_variable checkpointWake;
  bool stopping = false;
  std::thread checkpointer;
};

}  // namespace cloud
