/*
 * Keeps accounts, game requests, tickets and per-player data in one SQLite file. The data calls
 * take the store's mutex, prepare a short-lived Statement, bind values in the order of its
 * question marks and step it, so the connection's change count and error text belong to the call
 * that reads them. On a new file Migrate has to run first, since the other calls expect its
 * tables. Player data is guarded by data_version in cloud_accounts, which a write must match and
 * then raises. A separate thread moves the write-ahead log into the file until the destructor
 * stops it.
 */
#include "server/sqlite_store.h"

#include <sqlite3.h>

#include <vector>

namespace cloud {
namespace {

// The text stored in tickets.scope; changing a word here would stop rows already saved from
// matching.
const char* ScopeName(TicketScope s) { return s == TicketScope::Social ? "social" : "cloud"; }

// One prepared statement; values are bound, never spliced into the SQL text.
class Statement {
 public:
  // A failed prepare leaves stmt null and throws out of the constructor, so there is nothing for
  // the destructor to release.
  Statement(sqlite3* db, const char* sql) : db(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) Fail();
  }
  ~Statement() { sqlite3_finalize(stmt); }
  // A copy would finalize the same statement handle twice.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // SQLite numbers parameters from 1, so index is raised before use: the first Bind fills
  // parameter 1, the second 2. SQLITE_TRANSIENT makes SQLite copy the bytes, which lets callers
  // bind temporaries.
  Statement& Bind(const std::string& text) {
    Check(sqlite3_bind_text(stmt, ++index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  // An absent value still uses up its parameter, as NULL, so the later ones keep their places. An
  // empty string is bound as text, not as NULL.
  Statement& Bind(const std::optional<std::string>& text) {
    if (text) return Bind(*text);
    Check(sqlite3_bind_null(stmt, ++index));
    return *this;
  }
  Statement& Bind(std::int64_t value) {
    Check(sqlite3_bind_int64(stmt, ++index, value));
    return *this;
  }
  // True while a row is there; throws on an error other than a constraint.
  bool Step() {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The low byte is the primary result code, so extended codes match too: a unique violation,
    // 2067, gives 19, which is SQLITE_CONSTRAINT. It is kept as a flag because the create calls
    // report a duplicate as false instead of throwing.
    if ((rc & 0xff) == SQLITE_CONSTRAINT) {
      constraint = true;
      return false;
    }
    Fail();
    return false;
  }
  bool HitConstraint() const { return constraint; }
  std::string Text(int column) const {
    // The text is fetched before its byte count, so the count refers to the UTF-8 form. The
    // pointer lasts only until the next step or finalize, hence the copy; a NULL column becomes an
    // empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt, column); }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) Fail();
  }
  // Reads the connection's latest error, so no other call on db may come between the failure and
  // this.
  [[noreturn]] void Fail() { throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db)); }
  sqlite3* db;
  sqlite3_stmt* stmt = nullptr;
  int index = 0;
  bool constraint = false;
};

}  // namespace

SqliteStore::SqliteStore(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // SQLite can hand back a connection even when opening fails. Its message is copied before the
    // close that would invalidate it, and a null handle means none could be allocated.
    std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw StoreError("sqlite: " + why);
  }
  sqlite3_busy_timeout(db, 5000);
  Exec("PRAGMA journal_mode=WAL");
  Exec("PRAGMA synchronous=NORMAL");
  Exec("PRAGMA foreign_keys=ON");
  // Turns off the checkpoints SQLite would run inside a commit; from here on the log is folded
  // back by the checkpointer thread.
  Exec("PRAGMA wal_autocheckpoint=0");
  // Started last, once the file exists and is in WAL mode. The path is captured by value because
  // the thread outlives the constructor's argument.
  checkpointer = std::thread([this, path] { Checkpoints(path); });
}

SqliteStore::~SqliteStore() {
  {
    std::lock_guard lock(checkpointMutex);
    // Set under the mutex so the change cannot fall between the thread's test of the flag and its
    // sleep, where the wake-up would be lost.
    stopping = true;
  }
  checkpointWake.notify_one();
  // The thread uses members of this object, so it has to end before they are destroyed.
  checkpointer.join();
  sqlite3_close(db);
}

// Once a second, a passive checkpoint on a connection of its own: writers keep
// appending to the journal meanwhile.
void SqliteStore::Checkpoints(std::string path) {
  sqlite3* own = nullptr;
  if (sqlite3_open_v2(path.c_str(), &own, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(own);
    return;
  }
  sqlite3_busy_timeout(own, 1000);
  std::unique_lock lock(checkpointMutex);
  // The wait yields false after a second without a stop, which runs a checkpoint, and true as soon
  // as stopping is seen, which ends the loop without waiting out the second.
  while (!checkpointWake.wait_for(lock, std::chrono::seconds(1), [this] { return stopping; })) {
    // Released during the disk work so the destructor can set its flag meanwhile.
    lock.unlock();
    sqlite3_wal_checkpoint_v2(own, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lock.lock();
  }
  // A last pass for what was written since the previous round. Being passive, it copies what it
  // can without waiting for readers or writers.
  sqlite3_wal_checkpoint_v2(own, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  sqlite3_close(own);
}

// Takes no lock itself: Migrate and WriteUserData already hold the mutex, which is not recursive,
// and the constructor runs before the object is shared.
void SqliteStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // The message is allocated by SQLite, so it is copied and then released with sqlite3_free
    // before the throw.
    std::string why = error ? error : "unknown error";
    sqlite3_free(error);
    throw StoreError("sqlite: " + why);
  }
}

void SqliteStore::Migrate() {
  std::lock_guard lock(mutex);
  // IF NOT EXISTS makes repeated runs harmless, but it also leaves an existing table as it is: a
  // column added to this text does not reach older files.
  Exec(R"(
    CREATE TABLE IF NOT EXISTS social_accounts (
      user_id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL, name TEXT NOT NULL,
      avatar TEXT NOT NULL, picture TEXT NOT NULL DEFAULT '');
    CREATE TABLE IF NOT EXISTS game_requests (
      id INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT NOT NULL, message TEXT NOT NULL,
      action TEXT NOT NULL, created INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS cloud_accounts (
      custom_id TEXT PRIMARY KEY, player_id TEXT NOT NULL UNIQUE, secret_hash TEXT NOT NULL,
      display_name TEXT NOT NULL DEFAULT '', avatar_url TEXT NOT NULL DEFAULT '',
      data_version INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE IF NOT EXISTS user_data (
      player_id TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (player_id, key));
    CREATE TABLE IF NOT EXISTS tickets (
      ticket_hash TEXT PRIMARY KEY, scope TEXT NOT NULL, subject TEXT NOT NULL, expires INTEGER NOT NULL);
  )");
}

bool SqliteStore::CreateSocialAccount(const SocialAccount& a) {
  std::lock_guard lock(mutex);
  Statement s(db, "INSERT INTO social_accounts (user_id, secret_hash, name, avatar, picture) VALUES (?, ?, ?, ?, ?)");
  s.Bind(a.userId).Bind(a.secretHash).Bind(a.name).Bind(a.avatar).Bind(a.pictureBase64).Step();
  // False means the user id is already taken; the existing row is unchanged.
  return !s.HitConstraint();
}

std::optional<SocialAccount> SqliteStore::FindSocialAccount(const std::string& userId) {
  std::lock_guard lock(mutex);
  Statement s(db, "SELECT user_id, secret_hash, name, avatar, picture FROM social_accounts WHERE user_id = ?");
  if (!s.Bind(userId).Step()) return std::nullopt;
  return SocialAccount{s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4)};
}

bool SqliteStore::UpdateSocialProfile(const std::string& userId, const std::optional<std::string>& name,
                                      const std::optional<std::string>& avatar,
                                      const std::optional<std::string>& picture) {
  std::lock_guard lock(mutex);
  // COALESCE keeps the stored value where NULL is bound, so only the fields given are changed, and
  // an empty string clears one.
  Statement s(db,
              "UPDATE social_accounts SET name = COALESCE(?, name), avatar = COALESCE(?, avatar), "
              "picture = COALESCE(?, picture) WHERE user_id = ?");
  s.Bind(name).Bind(avatar).Bind(picture).Bind(userId).Step();
  // SQLite counts matched rows even when their values stay the same, so false means there is no
  // such user. The count belongs to the connection and must be read under the same lock.
  return sqlite3_changes(db) > 0;
}

void SqliteStore::AddGameRequest(const std::string& userId, const std::string& message, const std::string& action,
                                 std::int64_t now) {
  std::lock_guard lock(mutex);
  Statement s(db, "INSERT INTO game_requests (user_id, message, action, created) VALUES (?, ?, ?, ?)");
  s.Bind(userId).Bind(message).Bind(action).Bind(now).Step();
}

std::int64_t SqliteStore::CountGameRequests(const std::string& userId) {
  std::lock_guard lock(mutex);
  Statement s(db, "SELECT COUNT(*) FROM game_requests WHERE user_id = ?");
  return s.Bind(userId).Step() ? s.Int(0) : 0;
}

bool SqliteStore::CreateCloudAccount(const CloudAccount& a) {
  std::lock_guard lock(mutex);
  // The version starts at 0 whatever the argument carries. A duplicate custom id or a duplicate
  // player id both make the result false.
  Statement s(db,
              "INSERT INTO cloud_accounts (custom_id, player_id, secret_hash, display_name, avatar_url, data_version) "
              "VALUES (?, ?, ?, ?, ?, 0)");
  s.Bind(a.customId).Bind(a.playerId).Bind(a.secretHash).Bind(a.displayName).Bind(a.avatarUrl).Step();
  return !s.HitConstraint();
}

std::optional<CloudAccount> SqliteStore::FindCloudAccount(const std::string& customId) {
  std::lock_guard lock(mutex);
  Statement s(db,
              "SELECT custom_id, player_id, secret_hash, display_name, avatar_url, data_version "
              "FROM cloud_accounts WHERE custom_id = ?");
  if (!s.Bind(customId).Step()) return std::nullopt;
  // The column numbers follow the SELECT list, which has to stay in the order of CloudAccount's
  // fields.
  return CloudAccount{s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), s.Int(5)};
}

void SqliteStore::UpdateCloudProfile(const std::string& playerId, const std::optional<std::string>& displayName,
                                     const std::optional<std::string>& avatarUrl) {
  std::lock_guard lock(mutex);
  Statement s(db,
              "UPDATE cloud_accounts SET display_name = COALESCE(?, display_name), "
              "avatar_url = COALESCE(?, avatar_url) WHERE player_id = ?");
  s.Bind(displayName).Bind(avatarUrl).Bind(playerId).Step();
}

void SqliteStore::SaveTicket(const std::string& ticketHash, TicketScope scope, const std::string& subject,
                             std::int64_t expiresAt) {
  std::lock_guard lock(mutex);
  // Saving a hash again replaces its scope, subject and expiry.
  Statement s(db, "INSERT OR REPLACE INTO tickets (ticket_hash, scope, subject, expires) VALUES (?, ?, ?, ?)");
  // The explicit std::string picks the Bind overload; a bare character pointer would convert
  // equally well to the optional one.
  s.Bind(ticketHash).Bind(std::string(ScopeName(scope))).Bind(subject).Bind(expiresAt).Step();
}

std::optional<std::string> SqliteStore::TicketSubject(const std::string& ticketHash, TicketScope scope,
                                                      std::int64_t now) {
  std::lock_guard lock(mutex);
  // A ticket is valid strictly before its expiry, the exact opposite of the test in PurgeTickets:
  // with expires 100, now 99 finds it, while now 100 rejects it and lets the purge delete it.
  Statement s(db, "SELECT subject FROM tickets WHERE ticket_hash = ? AND scope = ? AND expires > ?");
  if (!s.Bind(ticketHash).Bind(std::string(ScopeName(scope))).Bind(now).Step()) return std::nullopt;
  return s.Text(0);
}

void SqliteStore::PurgeTickets(std::int64_t now) {
  std::lock_guard lock(mutex);
  Statement s(db, "DELETE FROM tickets WHERE expires <= ?");
  s.Bind(now).Step();
}

UserData SqliteStore::ReadUserData(const std::string& playerId) {
  std::lock_guard lock(mutex);
  UserData data;
  // Version and values are read under one lock, so no write through this store can fall between
  // them.
  Statement v(db, "SELECT data_version FROM cloud_accounts WHERE player_id = ?");
  if (v.Bind(playerId).Step()) data.version = v.Int(0);
  Statement s(db, "SELECT key, value FROM user_data WHERE player_id = ?");
  s.Bind(playerId);
  while (s.Step()) data.values[s.Text(0)] = s.Text(1);
  return data;
}

WriteOutcome SqliteStore::WriteUserData(const std::string& playerId, const std::map<std::string, std::string>& values,
                                        std::int64_t baseVersion) {
  std::lock_guard lock(mutex);
  // Takes SQLite's write lock at once, so another process cannot change the version between the
  // check and the commit. It stands outside the try because a failed BEGIN leaves nothing to roll
  // back.
  Exec("BEGIN IMMEDIATE");
  try {
    WriteOutcome out;
    {
      // Check and increment are one statement: with baseVersion 4, a row at 4 moves to 5, while a
      // row at 6 is not matched and stays.
      Statement bump(db,
                     "UPDATE cloud_accounts SET data_version = data_version + 1 "
                     "WHERE player_id = ? AND data_version = ?");
      bump.Bind(playerId).Bind(baseVersion).Step();
    }
    // Must be read before the inserts below, which replace the count. Zero means a stale version
    // or an unknown player; the caller gets the current version, or 0 for the latter.
    if (sqlite3_changes(db) == 0) {
      Statement v(db, "SELECT data_version FROM cloud_accounts WHERE player_id = ?");
      out.version = v.Bind(playerId).Step() ? v.Int(0) : 0;
      Exec("ROLLBACK");
      return out;
    }
    for (const auto& [key, value] : values) {
      // Keys are merged: those in values are added or overwritten, the player's others remain.
      Statement put(db,
                    "INSERT INTO user_data (player_id, key, value) VALUES (?, ?, ?) "
                    "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value");
      put.Bind(playerId).Bind(key).Bind(value).Step();
    }
    Exec("COMMIT");
    out.written = true;
    out.version = baseVersion + 1;
    return out;
  } catch (...) {
    // Called directly instead of through Exec, which could throw and hide the first error.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace cloud
