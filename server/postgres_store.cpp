/*
 * Keeps accounts, user data, tickets and game requests in PostgreSQL through a fixed set of
 * connections opened up front. Each store operation passes a lambda to Run, which borrows a
 * connection through a Lease, opens a transaction on it and copies the results out before both
 * end. The transaction is declared after the lease, so it is finished before its connection goes
 * back to the pool. Changes last only if the lambda reaches commit; an exception rolls them back
 * and leaves as StoreError. Threads share nothing but the pool.
 */
#include "server/postgres_store.h"

#include <condition_variable>
#include <mutex>
#include <pqxx/pqxx>
#include <vector>

namespace cloud {
namespace {
// These words are stored in the tickets table and compared in TicketSubject, so changing one makes
// tickets already saved under it impossible to find.
const char* ScopeName(TicketScope s) { return s == TicketScope::Social ? "social" : "cloud"; }
}  // namespace

// The mutex guards idle, and freed signals a return to it. A borrowed connection is owned by its
// Lease and is absent from idle. The uri is set once in the constructor and then only read, which
// is why the Lease destructor can use it without the lock.
struct PostgresStore::Pool {
  std::mutex mutex;
  std::condition_variable freed;
  std::vector<std::unique_ptr<pqxx::connection>> idle;
  std::string uri;
};

// Borrows one connection for one unit of work; a broken connection is replaced.
class PostgresStore::Lease {
 public:
  // Blocks without a time limit while every connection is out. Code holding one lease must not
  // take a second: with a pool of one it would wait for itself forever.
  explicit Lease(PostgresStore& owner) : store(*owner.pool) {
    std::unique_lock lock(store.mutex);
    store.freed.wait(lock, [&] { return !store.idle.empty(); });
    connection = std::move(store.idle.back());
    store.idle.pop_back();
  }
  // Reconnecting happens before the lock is taken, so a slow connection attempt does not hold up
  // other threads. Its exceptions are caught here because one escaping a destructor would end the
  // process. Only a non-null connection enters idle, so a lease can dereference what it takes.
  ~Lease() {
    if (!connection || !connection->is_open()) {
      try {
        connection = std::make_unique<pqxx::connection>(store.uri);
      } catch (const std::exception&) {
        connection.reset();
      }
    }
    std::lock_guard lock(store.mutex);
    if (connection) store.idle.push_back(std::move(connection));
    store.freed.notify_one();
  }
  pqxx::connection& operator*() { return *connection; }

 private:
  Pool& store;
  std::unique_ptr<pqxx::connection> connection;
};

// The lease and transaction live inside work, so unwinding has already rolled back and returned
// the connection when the handler runs. Works for lambdas returning nothing as well as for those
// with a result.
template <typename F>
auto Run(F&& work) {
  try {
    return work();
  } catch (const std::exception& e) {
    throw StoreError(std::string("postgresql: ") + e.what());
  }
}

PostgresStore::PostgresStore(const std::string& uri, int connections) : pool(std::make_unique<Pool>()) {
  pool->uri = uri;
  try {
    // Opens at least one connection even when asked for zero or fewer, since an empty pool would
    // block the first lease. Connecting here makes a bad address fail at construction.
    for (int i = 0; i < std::max(1, connections); ++i) pool->idle.push_back(std::make_unique<pqxx::connection>(uri));
  } catch (const std::exception& e) {
    throw StoreError(std::string("postgresql: ") + e.what());
  }
}

PostgresStore::~PostgresStore() = default;

void PostgresStore::Migrate() {
  Run([&] {
    Lease c(*this);
    pqxx::work w(*c);
    // One transaction creates all the tables or none. Existing tables are left as they are, so a
    // column added to this text does not reach a database that already has the table. The unique
    // player_id limits each profile or version update to one row, and the key on (player_id, key)
    // is what the upsert in WriteUserData relies on.
    w.exec(R"(
      CREATE TABLE IF NOT EXISTS social_accounts (
        user_id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL, name TEXT NOT NULL,
        avatar TEXT NOT NULL, picture TEXT NOT NULL DEFAULT '');
      CREATE TABLE IF NOT EXISTS game_requests (
        id BIGSERIAL PRIMARY KEY, user_id TEXT NOT NULL, message TEXT NOT NULL,
        action TEXT NOT NULL, created BIGINT NOT NULL);
      CREATE TABLE IF NOT EXISTS cloud_accounts (
        custom_id TEXT PRIMARY KEY, player_id TEXT NOT NULL UNIQUE, secret_hash TEXT NOT NULL,
        display_name TEXT NOT NULL DEFAULT '', avatar_url TEXT NOT NULL DEFAULT '',
        data_version BIGINT NOT NULL DEFAULT 0);
      CREATE TABLE IF NOT EXISTS user_data (
        player_id TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (player_id, key));
      CREATE TABLE IF NOT EXISTS tickets (
        ticket_hash TEXT PRIMARY KEY, scope TEXT NOT NULL, subject TEXT NOT NULL, expires BIGINT NOT NULL);
    )");
    w.commit();
  });
}

// Deletes all stored data along with the tables; Migrate must run again before any other operation
// can succeed.
void PostgresStore::DropAll() {
  Run([&] {
    Lease c(*this);
    pqxx::work w(*c);
    w.exec("DROP TABLE IF EXISTS social_accounts, game_requests, cloud_accounts, user_data, tickets");
    w.commit();
  });
}

bool PostgresStore::CreateSocialAccount(const SocialAccount& a) {
  return Run([&] {
    Lease c(*this);
    pqxx::work w(*c);
    // With DO NOTHING a taken id gives zero affected rows instead of an exception, so the caller
    // sees false and not a StoreError.
    auto r = w.exec_params(
        "INSERT INTO social_accounts (user_id, secret_hash, name, avatar, picture) VALUES ($1, $2, $3, $4, $5) "
        "ON CONFLICT DO NOTHING",
        a.userId, a.secretHash, a.name, a.avatar, a.pictureBase64);
    w.commit();
    return r.affected_rows() == 1;
  });
}

std::optional<SocialAccount> PostgresStore::FindSocialAccount(const std::string& userId) {
  return Run([&]() -> std::optional<SocialAccount> {
    Lease c(*this);
    pqxx::work w(*c);
    auto r = w.exec_params("SELECT user_id, secret_hash, name, avatar, picture FROM social_accounts WHERE user_id = $1",
                           userId);
    w.commit();
    if (r.empty()) return std::nullopt;
    // Fields are filled by position, so the column order in the SELECT must match the member order
    // of SocialAccount.
    return SocialAccount{r[0][0].as<std::string>(), r[0][1].as<std::string>(), r[0][2].as<std::string>(),
                         r[0][3].as<std::string>(), r[0][4].as<std::string>()};
  });
}

bool PostgresStore::UpdateSocialProfile(const std::string& userId, const std::optional<std::string>& name,
                                        const std::optional<std::string>& avatar,
                                        const std::optional<std::string>& picture) {
  return Run([&] {
    Lease c(*this);
    pqxx::work w(*c);
    // An unset field is sent as NULL, and COALESCE then keeps the column's value. An empty string
    // is not NULL and does overwrite. With only name set to "Mia", avatar and picture stay.
    auto r = w.exec_params(
        "UPDATE social_accounts SET name = COALESCE($1, name), avatar = COALESCE($2, avatar), "
        "picture = COALESCE($3, picture) WHERE user_id = $4",
        name ? name->c_str() : nullptr, avatar ? avatar->c_str() : nullptr, picture ? picture->c_str() : nullptr,
        userId);
    w.commit();
    // Counts matched rows, not changed ones, so a call with every field unset still returns true
    // for an existing account.
    return r.affected_rows() > 0;
  });
}

void PostgresStore::AddGameRequest(const std::string& userId, const std::string& message, const std::string& action,
                                   std::int64_t now) {
  Run([&] {
    Lease c(*this);
    pqxx::work w(*c);
    // The account is not looked up, and repeated requests each get a row of their own.
    w.exec_params("INSERT INTO game_requests (user_id, message, action, created) VALUES ($1, $2, $3, $4)", userId,
                  message, action, now);
    w.commit();
  });
}

std::int64_t PostgresStore::CountGameRequests(const std::string& userId) {
  return Run([&] {
    Lease c(*this);
    pqxx::work w(*c);
    auto r = w.exec_params("SELECT COUNT(*) FROM game_requests WHERE user_id = $1", userId);
    w.commit();
    // COUNT returns one row even for an unknown user, so this access is valid and gives 0.
    return r[0][0].as<std::int64_t>();
  });
}

bool PostgresStore::CreateCloudAccount(const CloudAccount& a) {
  return Run([&] {
    Lease c(*this);
    pqxx::work w(*c);
    // No conflict target is named, so a clash on either custom_id or player_id gives false,
    // without telling which. The version starts at 0 whatever the passed account holds.
    auto r = w.exec_params(
        "INSERT INTO cloud_accounts (custom_id, player_id, secret_hash, display_name, avatar_url, data_version) "
        "VALUES ($1, $2, $3, $4, $5, 0) ON CONFLICT DO NOTHING",
        a.customId, a.playerId, a.secretHash, a.displayName, a.avatarUrl);
    w.commit();
    return r.affected_rows() == 1;
  });
}

std::optional<CloudAccount> PostgresStore::FindCloudAccount(const std::string& customId) {
  return Run([&]() -> std::optional<CloudAccount> {
    Lease c(*this);
    pqxx::work w(*c);
    auto r = w.exec_params(
        "SELECT custom_id, player_id, secret_hash, display_name, avatar_url, data_version "
        "FROM cloud_accounts WHERE custom_id = $1",
        customId);
    w.commit();
    if (r.empty()) return std::nullopt;
    return CloudAccount{r[0][0].as<std::string>(), r[0][1].as<std::string>(), r[0][2].as<std::string>(),
                        r[0][3].as<std::string>(), r[0][4].as<std::string>(), r[0][5].as<std::int64_t>()};
  });
}

void PostgresStore::UpdateCloudProfile(const std::string& playerId, const std::optional<std::string>& displayName,
                                       const std::optional<std::string>& avatarUrl) {
  Run([&] {
    Lease c(*this);
    pqxx::work w(*c);
    // An unknown player matches no row and is not reported, unlike in UpdateSocialProfile.
    w.exec_params(
        "UPDATE cloud_accounts SET display_name = COALESCE($1, display_name), "
        "avatar_url = COALESCE($2, avatar_url) WHERE player_id = $3",
        displayName ? displayName->c_str() : nullptr, avatarUrl ? avatarUrl->c_str() : nullptr, playerId);
    w.commit();
  });
}

void PostgresStore::SaveTicket(const std::string& ticketHash, TicketScope scope, const std::string& subject,
                               std::int64_t expiresAt) {
  Run([&] {
    Lease c(*this);
    pqxx::work w(*c);
    w.exec_params(
        "INSERT INTO tickets (ticket_hash, scope, subject, expires) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (ticket_hash) DO UPDATE SET scope = excluded.scope, subject = excluded.subject, "
        "expires = excluded.expires",
        ticketHash, std::string(ScopeName(scope)), subject, expiresAt);
    w.commit();
  });
}

std::optional<std::string> PostgresStore::TicketSubject(const std::string& ticketHash, TicketScope scope,
                                                        std::int64_t now) {
  return Run([&]() -> std::optional<std::string> {
    Lease c(*this);
    pqxx::work w(*c);
    // The scope is part of the match, so a social ticket finds nothing when a cloud one is asked
    // for. A ticket expiring at 1000 is valid at 999 but no longer at 1000.
    auto r = w.exec_params("SELECT subject FROM tickets WHERE ticket_hash = $1 AND scope = $2 AND expires > $3",
                           ticketHash, std::string(ScopeName(scope)), now);
    w.commit();
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::string>();
  });
}

void PostgresStore::PurgeTickets(std::int64_t now) {
  Run([&] {
    Lease c(*this);
    pqxx::work w(*c);
    // The exact opposite of the validity test in TicketSubject, so a ticket still valid at now is
    // kept.
    w.exec_params("DELETE FROM tickets WHERE expires <= $1", now);
    w.commit();
  });
}

UserData PostgresStore::ReadUserData(const std::string& playerId) {
  return Run([&] {
    Lease c(*this);
    pqxx::read_transaction w(*c);
    UserData data;
    // The version is read before the values. If a write lands between the two queries, the result
    // pairs newer values with the older version, and a write based on it is refused. In the other
    // order, old values could carry the new version and pass the check. An unknown player gives
    // version 0 and no values.
    auto v = w.exec_params("SELECT data_version FROM cloud_accounts WHERE player_id = $1", playerId);
    if (!v.empty()) data.version = v[0][0].as<std::int64_t>();
    auto r = w.exec_params("SELECT key, value FROM user_data WHERE player_id = $1", playerId);
    for (const auto& row : r) data.values[row[0].as<std::string>()] = row[1].as<std::string>();
    return data;
  });
}

// With version 4 stored, a write on base 4 raises it to 5 and returns written with 5. A second
// writer also on base 4 waits for the row, then no longer matches and gets a refusal with 5.
WriteOutcome PostgresStore::WriteUserData(const std::string& playerId, const std::map<std::string, std::string>& values,
                                          std::int64_t baseVersion) {
  return Run([&] {
    Lease c(*this);
    pqxx::work w(*c);
    WriteOutcome out;
    // The conditional update locks the account row, so two writers on one base
    // version cannot both pass.
    auto bumped = w.exec_params(
        "UPDATE cloud_accounts SET data_version = data_version + 1 WHERE player_id = $1 AND data_version = $2 "
        "RETURNING data_version",
        playerId, baseVersion);
    if (bumped.empty()) {
      auto v = w.exec_params("SELECT data_version FROM cloud_accounts WHERE player_id = $1", playerId);
      // A missing account also ends here, refused with version 0.
      out.version = v.empty() ? 0 : v[0][0].as<std::int64_t>();
      return out;  // the transaction is rolled back when it goes
    }
    // Keys absent from values are untouched, and an empty map still raises the version.
    for (const auto& [key, value] : values)
      w.exec_params(
          "INSERT INTO user_data (player_id, key, value) VALUES ($1, $2, $3) "
          "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value",
          playerId, key, value);
    // Commits the new version and the values together, so a failed insert also undoes the version
    // step.
    w.commit();
    out.written = true;
    out.version = bumped[0][0].as<std::int64_t>();
    return out;
  });
}

}  // namespace cloud
