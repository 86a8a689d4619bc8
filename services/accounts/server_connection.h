// JSON calls to purrlox-cloud. The accounts' operations run one at a time, each a
// chain of calls written as continuations: on the desktop a call blocks the worker
// thread and its continuation runs at once there; in the browser the page's fetch
// answers later and the continuation runs from the browser's event loop. An
// operation's result (or its failure) is handed to the main thread through the
// notifier; the ticket rides in the Authorization header and is never logged.
#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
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

  using Answered = std::function<void(ServerAnswer)>;
  // Inside an operation: one request, whose answer goes to `then` (see the top of the
  // file for where and when). `body` null makes a GET; it is read before Call returns.
  void Call(const std::string& path, const nlohmann::json* body, const std::string& ticket, Answered then);
  // Starts an operation once every earlier one has ended: `work` runs on the worker
  // thread (in the browser, from the event loop) and the operation ends with exactly
  // one Notify, from `work` or from one of its continuations.
  void Post(std::function<void()> work);
  // Thread-safe: runs `notification` on the main thread in a later frame, and ends the
  // running operation.
  void Notify(std::function<void()> notification);
  // Calls posted whose answers have not been delivered yet.
  int Pending() const { return pending.load(); }
  // Cancels a call in flight and joins the worker. Idempotent.
  void Shutdown();

 private:
#ifndef __EMSCRIPTEN__
  // Worker thread: one blocking request.
  ServerAnswer CallNow(const std::string& path, const nlohmann::json* body, const std::string& ticket) const;
#else
  // Runs the next queued operation unless one is running.
  void StartNext();
  std::deque<std::function<void()>> waiting;  // operations not started yet
  bool running = false;                       // an operation has started and not ended
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // answers after the end are dropped
#endif

  const std::string baseUrl;
  const double timeoutSeconds;
  std::atomic<bool> cancel{false};
  std::atomic<int> pending{0};
  MainThreadNotifier notifier;
  WorkerThread worker;  // last: joined before the members its tasks use go away
};

}  // namespace services
