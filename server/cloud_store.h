// The storage behind purrlox-cloud: social accounts (the stand-in for a social
// network), cloud accounts with their user data, session tickets and game requests.
// Two stores implement it (SQLite embedded, PostgreSQL for several server processes);
// every value reaches the database as a bound parameter. Implementations are
// thread-safe; a failing database throws StoreError, which the HTTP layer answers
// with 500 without details.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace cloud {

struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A social-network account: picked name and avatar ("cat:<level>" or "picture").
struct SocialAccount {
  std::string userId;
  std::string secretHash;
  std::string name;
  std::string avatar;
  std::string pictureBase64;  // the uploaded PNG when avatar is "picture"
};

// A cloud-save account, found by its custom id (the social user id).
struct CloudAccount {
  std::string customId;
  std::string playerId;
  std::string secretHash;
  std::string displayName;
  std::string avatarUrl;
  std::int64_t dataVersion = 0;  // 0: nothing uploaded yet
};

// Which API a ticket opens.
enum class TicketScope { Social, Cloud };

struct UserData {
  std::map<std::string, std::string> values;
  std::int64_t version = 0;
};

// What a versioned write did.
struct WriteOutcome {
  bool written = false;
  std::int64_t version = 0;  // the new version, or on a refusal the stored one
};

class Store {
 public:
  virtual ~Store() = default;

  // Creates the tables when they are missing.
  virtual void Migrate() = 0;

  // False when the id is taken (the caller picked a random id; it tries another).
  virtual bool CreateSocialAccount(const SocialAccount& account) = 0;
  virtual std::optional<SocialAccount> FindSocialAccount(const std::string& userId) = 0;
  // Fields left unset keep their value. False when there is no such account.
  virtual bool UpdateSocialProfile(const std::string& userId, const std::optional<std::string>& name,
                                   const std::optional<std::string>& avatar,
                                   const std::optional<std::string>& pictureBase64) = 0;
  virtual void AddGameRequest(const std::string& userId, const std::string& message, const std::string& action,
                              std::int64_t now) = 0;
  virtual std::int64_t CountGameRequests(const std::string& userId) = 0;

  // False when the custom id or the player id is taken.
  virtual bool CreateCloudAccount(const CloudAccount& account) = 0;
  virtual std::optional<CloudAccount> FindCloudAccount(const std::string& customId) = 0;
  virtual void UpdateCloudProfile(const std::string& playerId, const std::optional<std::string>& displayName,
                                  const std::optional<std::string>& avatarUrl) = 0;

  // Tickets are kept by their hash only.
  virtual void SaveTicket(const std::string& ticketHash, TicketScope scope, const std::string& subject,
                          std::int64_t expiresAt) = 0;
  // The subject (user id or player id) of a ticket of `scope` still valid at `now`.
  virtual std::optional<std::string> TicketSubject(const std::string& ticketHash, TicketScope scope,
                                                   std::int64_t now) = 0;
  // Drops tickets that expired before `now`.
  virtual void PurgeTickets(std::int64_t now) = 0;

  virtual UserData ReadUserData(const std::string& playerId) = 0;
  // Writes `values` (other keys stay) when the stored version equals `baseVersion`;
  // the version then goes up by one. Otherwise nothing changes.
  virtual WriteOutcome WriteUserData(const std::string& playerId, const std::map<std::string, std::string>& values,
                                     std::int64_t baseVersion) = 0;
};

// "postgresql://..." or "postgres://..." opens PostgreSQL; anything else is a SQLite file.
std::unique_ptr<Store> OpenStore(const std::string& db);

}  // namespace cloud
