// purrlox-cloud's HTTP JSON API over a Store: the social account service (name,
// avatar, picture, game requests) and the cloud save (login by custom id, user
// data with a version check, display name and avatar address).
//
// Every data call needs "Authorization: Bearer <ticket>"; tickets come from the
// login calls, expire, and are stored only as hashes. Accounts are bound to a
// secret the client generated; the server keeps its hash. The log names method,
// path and status only, never a ticket, secret or body.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/cloud_store.h"

namespace httplib {
class Server;
}

namespace cloud {

struct ServerOptions {
  std::string titleId = "7A3C";          // the game's application id; logins for another are refused
  std::int64_t ticketSeconds = 24 * 3600;  // how long a ticket stays valid
  size_t maxBodyBytes = 512 * 1024;        // larger requests are refused with 413
  int threads = 32;                        // request threads
  bool logRequests = true;                 // one line per request on standard error
  std::function<std::int64_t()> now;       // seconds since the epoch; the system clock when empty
};

class CloudServer {
 public:
  CloudServer(Store& store, ServerOptions options);
  ~CloudServer();
  CloudServer(const CloudServer&) = delete;
  CloudServer& operator=(const CloudServer&) = delete;

  // Binds `host`:`port` (0 picks a free port); returns the port, or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop; call after Bind.
  void Run();
  // Thread-safe: ends Run.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace cloud
