// A purrlox-cloud server for tests: a fresh store (a SQLite file in a temporary
// folder, or a schema of its own on the PostgreSQL named by PURRLOX_TEST_PG) served
// on a free local port from a thread.
#pragma once
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>
#include <random>
#include <string>
#include <thread>

#include "server/cloud_server.h"
#include "server/postgres_store.h"
#include "server/sqlite_store.h"

namespace cloudtest {

enum class StoreKind { Sqlite, Postgres };

// Null when the variable is not set; the constructor treats an empty value the same way.
inline const char* PostgresUri() { return std::getenv("PURRLOX_TEST_PG"); }

class TestServer {
 public:
  // Sets `skipReason` instead of starting when the store is not available.
  TestServer(StoreKind kind, cloud::ServerOptions options, std::string& skipReason) {
    options.logRequests = false;
    std::random_device rd;
    // The process id and a random number make it unlikely that two tests, even in processes
    // running side by side, share a folder or schema.
    const std::string tag = std::to_string(getpid()) + "_" + std::to_string(rd() % 1000000);
    if (kind == StoreKind::Sqlite) {
      folder = std::filesystem::temp_directory_path() / ("purrlox_cloud_" + tag);
      std::filesystem::create_directories(folder);
      store = std::make_unique<cloud::SqliteStore>((folder / "cloud.sqlite").string());
    } else {
      const char* uri = PostgresUri();
      if (!uri || !*uri) {
        skipReason = "PostgreSQL not available (PURRLOX_TEST_PG is not set)";
        return;
      }
      base = uri;
      schema = "t_" + tag;
      {
        // The schema must be committed before the store opens its own connections, or they would
        // not see it.
        pqxx::connection c(base);
        pqxx::work w(c);
        w.exec("CREATE SCHEMA " + w.quote_name(schema));
        w.commit();
      }
      // A URI that already has parameters takes one more after &, otherwise the first after ?. The
      // %3D is an encoded =, so the option sets search_path and unqualified table names land in
      // this schema.
      const std::string sep = base.find('?') == std::string::npos ? "?" : "&";
      store = std::make_unique<cloud::PostgresStore>(base + sep + "options=-csearch_path%3D" + schema, 4);
    }
    store->Migrate();
    server = std::make_unique<cloud::CloudServer>(*store, std::move(options));
    // Port 0 lets the system choose a free port. Binding before the thread starts means that
    // Port() is settled when the constructor returns.
    port = server->Bind("127.0.0.1", 0);
    thread = std::thread([this] { server->Run(); });
  }

  ~TestServer() {
    // server is null when the constructor skipped, and then there is nothing to stop.
    if (server) {
      server->Stop();
      if (thread.joinable()) thread.join();
    }
    // The server works on the store, so it goes first; the store goes before its schema or folder
    // is removed beneath it.
    server.reset();
    store.reset();
    if (!schema.empty()) {
      pqxx::connection c(base);
      pqxx::work w(c);
      w.exec("DROP SCHEMA " + w.quote_name(schema) + " CASCADE");
      w.commit();
    }
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
  int Port() const { return port; }
  cloud::Store& Store() { return *store; }

 private:
  std::filesystem::path folder;
  std::string base, schema;
  std::unique_ptr<cloud::Store> store;
  std::unique_ptr<cloud::CloudServer> server;
  std::thread thread;
  int port = -1;
};

}  // namespace cloudtest
