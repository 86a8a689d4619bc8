// The shared store: PostgreSQL through libpqxx, for several stateless server
// processes on one database. A small pool of connections serves the request threads.
#pragma once
#include <memory>
#include <string>

#include "server/cloud_store.h"

namespace cloud {

class PostgresStore final : public Store {
 public:
  // Connects `connections` times to `uri`; throws StoreError when it cannot.
  PostgresStore(const std::string& uri, int connections);
  ~PostgresStore() override;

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

  // Test set-up: drops every table of the store.
  void DropAll();

 private:
  class Lease;
  struct Pool;
  std::unique_ptr<Pool> pool;
};

}  // namespace cloud
