/*
 * Picks the store from the database string: a PostgreSQL prefix opens eight pooled connections,
 * anything else is an SQLite path.
 */
#include <thread>

#include "server/cloud_store.h"
#include "server/postgres_store.h"
#include "server/sqlite_store.h"

namespace cloud {

std::unique_ptr<Store> OpenStore(const std::string& db) {
  if (db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0)
    return std::make_unique<PostgresStore>(db, 8);
  return std::make_unique<SqliteStore>(db);
}

}  // namespace cloud
