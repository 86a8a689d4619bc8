// JSON calls to purrlox-cloud on a worker thread. A call's answer (or its failure)
// is handed to the main thread through the notifier; the ticket rides in the
// Authorization header and is never logged.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/main_thread_queue.h"
#include "services/main_thread_notifier.h"
#include "services/worker_thread.h"

namespace services {

struct ServerAnswer {
  bool reached = false;   // an answer came (any status)
  long status = 0;
  nlohmann::json body;    // the parsed JSON body, or null
  std::string raw;        // the body as it came (pictures)
  std::string failure;    // why no answer came
};

// The whole number under `key` of a JSON object, or `fallback` when it is missing or no whole number.
inline std::int64_t JsonInt(const nlohmann::json& object, const char* key, std::int64_t fallback) {
  if (!object.is_object()) return fallback;
  auto it = object.find(key);
  return it != object.end() && it->is_number_integer() ? it->get<std::int64_t>() : fallback;
}

// The text under `key`, or `fallback`.
inline std::string JsonText(const nlohmann::json& object, const char* key, const std::string& fallback) {
  if (!object.is_object()) return fallback;
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// The boolean under `key`, or `fallback`.
inline bool JsonBool(const nlohmann::json& object, const char* key, bool fallback) {
  if (!object.is_object()) return fallback;
  auto it = object.find(key);
  return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

class ServerConnection {
 public:
  ServerConnection(engine::MainThreadQueue& queue, std::string baseUrl, double timeoutSeconds);
  ~ServerConnection();

  // Worker thread only: one request, blocking. `body` null makes a GET.
  ServerAnswer Call(const std::string& path, const nlohmann::json* body, const std::string& ticket) const;
  // Runs `work` on the worker thread; the work ends with exactly one Notify.
  void Post(std::function<void()> work) {
    ++pending;
    worker.Post(std::move(work));
  }
  // Thread-safe: runs `notification` on the main thread in a later frame.
  void Notify(std::function<void()> notification) {
    notifier.Post([this, n = std::move(notification)] {
      n();
      --pending;
    });
  }
  // Calls posted whose answers have not been delivered yet.
  int Pending() const { return pending.load(); }
  // Cancels a call in flight and joins the worker. Idempotent.
  void Shutdown();

 private:
  const std::string baseUrl;
  const double timeoutSeconds;
  std::atomic<bool> cancel{false};
  std::atomic<int> pending{0};
  MainThreadNotifier notifier;
  WorkerThread worker;  // last: joined before the members its tasks use go away
};

}  // namespace services
