// purrlox-cloud: accounts and cloud saves for Purrlox.
//   purrlox-cloud --db cloud.sqlite --port 8787
//   purrlox-cloud --db postgresql://user@host/purrlox --port 8787
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "server/cloud_server.h"

namespace {
// A signal handler gets no context argument, so the server is reached through this pointer, which
// is null until the server is bound.
cloud::CloudServer* running = nullptr;

void OnSignal(int) {
  if (running) running->Stop();
}

int Usage() {
  std::cerr << "usage: purrlox-cloud --db FILE|postgresql://... [--host ADDR] [--port N] [--title-id ID]\n"
               "                     [--ticket-hours H] [--threads N] [--quiet]\n"
               "  --port 0 picks a free port; the chosen port is printed as \"listening on PORT\"\n";
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  std::string db;
  std::string host = "127.0.0.1";
  int port = 8787;
  cloud::ServerOptions options;
  // Read before the arguments, so --title-id overrides the environment.
  if (const char* title = std::getenv("PURRLOX_CLOUD_TITLE_ID")) options.titleId = title;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Advances i past the value it takes. At the end of the arguments it yields an empty string,
    // which makes the number parsers throw and so prints the usage.
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    try {
      if (a == "--db") db = next();
      else if (a == "--host") host = next();
      else if (a == "--port") port = std::stoi(next());
      else if (a == "--title-id") options.titleId = next();
      else if (a == "--ticket-hours") options.ticketSeconds = static_cast<std::int64_t>(std::stod(next()) * 3600);
      else if (a == "--threads") options.threads = std::stoi(next());
      else if (a == "--quiet") options.logRequests = false;
      else return Usage();
    } catch (const std::exception&) {
      return Usage();
    }
  }
  // Hours are cut to whole seconds before this test: 0.5 becomes 1800, but 0.0001 becomes 0 and is
  // refused.
  if (db.empty() || port < 0 || port > 65535 || options.ticketSeconds <= 0) return Usage();
  try {
    // Declared before the server, which takes it by reference, so it is destroyed after it. The
    // tables must exist before requests are served.
    auto store = cloud::OpenStore(db);
    store->Migrate();
    cloud::CloudServer server(*store, options);
    const int bound = server.Bind(host, port);
    if (bound < 0) {
      std::cerr << "purrlox-cloud: cannot listen on " << host << ":" << port << "\n";
      return 1;
    }
    // std::endl flushes, so a parent process reading a pipe sees the port at once.
    std::cout << "listening on " << bound << std::endl;
    running = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    server.Run();
    // Cleared while the server still exists, so a later signal finds null instead of a destroyed
    // object.
    running = nullptr;
  } catch (const std::exception& e) {
    std::cerr << "purrlox-cloud: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
