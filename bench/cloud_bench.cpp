// purrlox-cloud under load: 200 clients, each uploading its three saved records
// once a second for 30 s (PURRLOX_BENCH_SECONDS changes the length), against the
// SQLite store and against PostgreSQL (PURRLOX_TEST_PG names a database; the run is
// skipped without it). Reports uploads per second, the 99th-percentile latency,
// failed requests, and uploads lost (accounts whose final copy is not the last one sent).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>
#include <thread>
#include <vector>

#include "server/cloud_server.h"
#include "server/postgres_store.h"
#include "server/sqlite_store.h"

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;
constexpr int kClients = 200;

// Unset, zero, negative or non-numeric values fall back to 30. atoi reads leading digits only, so
// "5x" gives 5.
int Seconds() {
  const char* s = std::getenv("PURRLOX_BENCH_SECONDS");
  return s && std::atoi(s) > 0 ? std::atoi(s) : 30;
}

// About the size of a mid-game save: player record, board and mission list.
Json SaveOf(int client, int upload) {
  // The player record is JSON text held as a string inside the outer object. The upload number
  // goes into it, so two uploads of one client never compare equal: client 3, upload 7 has level 7
  // and Gold 3007. The final check relies on this to tell the last save from an earlier one.
  const std::string player = R"({"level":)" + std::to_string(upload) + R"(,"currentExp":12,"Gold":)" +
                             std::to_string(client * 1000 + upload) + R"(,"Gem":40,"catShoppingTimes":[)" +
                             std::string(180, '3') + "]}";
  return Json{{"PData", player}, {"SlotData", std::string(600, 's')}, {"MissionData", std::string(2400, 'm')}};
}

void RunLoad(benchmark::State& state, cloud::Store& store) {
  store.Migrate();
  cloud::ServerOptions options;
  options.logRequests = false;
  options.threads = 32;
  cloud::CloudServer server(store, options);
  // Port 0 lets the system pick a free port. Binding before the serving thread starts means the
  // clients already know the number.
  const int port = server.Bind("127.0.0.1", 0);
  std::thread serving([&] { server.Run(); });
  const int seconds = Seconds();

  for (auto _ : state) {
    std::vector<double> latencies;
    std::mutex latencyMutex;
    std::atomic<int> errors{0}, uploads{0};
    std::vector<std::string> tickets(kClients);
    // The process id and iteration count keep the account names new, so the first upload can claim
    // base version 0.
    const std::string tag = std::to_string(getpid()) + "-" + std::to_string(state.iterations());
    std::vector<std::thread> clients;
    // Half a second is left for logging in. A client that takes longer finds its slot already
    // past, and sleep_until returns at once until it has caught up.
    const auto start = Clock::now() + std::chrono::milliseconds(500);
    for (int c = 0; c < kClients; ++c)
      clients.emplace_back([&, c] {
        httplib::Client http("127.0.0.1", port);
        http.set_connection_timeout(10);
        http.set_read_timeout(10);
        auto login = http.Post("/cloud/login",
                               Json{{"titleId", "7A3C"}, {"customId", "bench-" + tag + "-" + std::to_string(c)},
                                    {"secret", std::string(64, 'k')}, {"createAccount", true}}
                                   .dump(),
                               "application/json");
        if (!login || login->status != 200) {
          std::fprintf(stderr, "client %d: login failed (%s)\n", c,
                       login ? std::to_string(login->status).c_str() : httplib::to_string(login.error()).c_str());
          // None of this client's uploads will be sent, so all count as errors. Its ticket stays
          // empty, which also makes the account count as lost below.
          errors += seconds;
          return;
        }
        const std::string ticket = Json::parse(login->body)["ticket"];
        // Each thread writes only its own element of the presized vector, and the main thread
        // reads them after the joins, so no lock is needed.
        tickets[c] = ticket;
        const httplib::Headers auth{{"Authorization", "Bearer " + ticket}};
        // Each client starts at its own offset within the second, as real players would.
        const auto offset = std::chrono::microseconds(1'000'000LL * c / kClients);
        std::vector<double> mine;
        for (int i = 0; i < seconds; ++i) {
          std::this_thread::sleep_until(start + offset + std::chrono::seconds(i));
          const auto sent = Clock::now();
          // The base version is the loop index, not a number read from the last reply, so it
          // advances even after a failed upload.
          auto r = http.Post("/cloud/userdata", auth, Json{{"data", SaveOf(c, i)}, {"baseVersion", i}}.dump(),
                             "application/json");
          // Failed requests are timed too, so timeouts show up in the percentiles.
          mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
          if (r && r->status == 200)
            ++uploads;
          else
            ++errors;
        }
        // Merged once per client, which keeps the lock out of the timed requests.
        std::lock_guard lock(latencyMutex);
        latencies.insert(latencies.end(), mine.begin(), mine.end());
      });
    for (auto& t : clients) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    // Every account must hold exactly its last upload.
    int lost = 0;
    httplib::Client check("127.0.0.1", port);
    for (int c = 0; c < kClients; ++c) {
      if (tickets[c].empty()) {
        ++lost;
        continue;
      }
      auto r = check.Get("/cloud/userdata", {{"Authorization", "Bearer " + tickets[c]}});
      // Parsing without exceptions turns a malformed body into a non-object, which counts as lost
      // like a failed request.
      const Json body = r && r->status == 200 ? Json::parse(r->body, nullptr, false) : Json();
      // For 30 seconds this expects version 30 holding the data of upload 29.
      if (!body.is_object() || body["version"] != seconds || body["data"] != SaveOf(c, seconds - 1)) ++lost;
    }
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double q) {
      // With 6000 samples, q = 0.99 picks index 5940 of the sorted list; the min keeps q = 1 in
      // range.
      return latencies.empty() ? 0.0 : latencies[std::min(latencies.size() - 1, static_cast<size_t>(q * latencies.size()))];
    };
    state.counters["uploads_per_s"] = uploads.load() / elapsed;
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = latencies.empty() ? 0.0 : latencies.back();
    state.counters["errors"] = errors.load();
    state.counters["lost"] = lost;
  }
  // Stop must precede join, which waits for Run to return.
  server.Stop();
  serving.join();
}

void BM_CloudUploadsSqlite(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("purrlox-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    // The inner block closes the store before its directory is deleted.
    cloud::SqliteStore store((dir / "cloud.sqlite").string());
    RunLoad(state, store);
  }
  std::filesystem::remove_all(dir);
}

void BM_CloudUploadsPostgres(benchmark::State& state) {
  const char* uri = std::getenv("PURRLOX_TEST_PG");
  if (!uri || !*uri) {
    state.SkipWithError("PostgreSQL not available (PURRLOX_TEST_PG is not set)");
    for (auto _ : state) {
    }
    return;
  }
  // A schema per process keeps this run's tables apart from others in the same database.
  const std::string schema = "bench_" + std::to_string(getpid());
  {
    pqxx::connection c(uri);
    pqxx::work w(c);
    w.exec("CREATE SCHEMA " + w.quote_name(schema));
    w.commit();
  }
  const std::string base = uri;
  {
    // The schema is chosen through a URI query parameter, with %3D as the encoded equals sign, so
    // PURRLOX_TEST_PG must be in URI form.
    cloud::PostgresStore store(base + (base.find('?') == std::string::npos ? "?" : "&") +
                                   "options=-csearch_path%3D" + schema,
                               16);
    RunLoad(state, store);
  }
  pqxx::connection c(uri);
  pqxx::work w(c);
  w.exec("DROP SCHEMA " + w.quote_name(schema) + " CASCADE");
  w.commit();
}

}  // namespace

// One iteration is already the whole load run. Real time is used because the main thread mostly
// waits in join, using little CPU time.
BENCHMARK(BM_CloudUploadsSqlite)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_CloudUploadsPostgres)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
