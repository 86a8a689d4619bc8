// The remote configuration on the desktop: values come from a local JSON file or an
// http(s) address holding one JSON object of keys and values, fetched on a worker
// thread, and the last values fetched are kept in the data folder so that a start
// without a connection still has them. With no source it holds nothing and every
// fetch completes at once, so the game's defaults apply.
#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/main_thread_queue.h"
#include "engine/io/data_folder.h"
#include "services/main_thread_notifier.h"
#include "services/remote_config.h"
#include "services/worker_thread.h"

namespace services {

class CachedRemoteConfig final : public RemoteConfig {
 public:
  // The values kept between runs: {"source": the source they came from, "values": {...}}.
  static constexpr const char* kCacheFile = "remote_config.json";

  // Loads the values kept from an earlier fetch of the same source. `source`: empty,
  // a file path, or an http(s) address; `timeoutSeconds` bounds a network fetch.
  CachedRemoteConfig(const engine::DataFolder& folder, engine::MainThreadQueue& queue, std::string source,
                     double timeoutSeconds);
  // Cancels a fetch in flight and joins the worker.
  ~CachedRemoteConfig() override;

  // Main thread: starts a fetch in the background; its notifications come in a later frame.
  // A successful fetch replaces every value held (keys it lacks are gone); a failed one
  // keeps them. The completion's response code is 0 for a file source.
  void Fetch();
  // Cancels a fetch in flight and joins the worker; later fetches do nothing.
  void Shutdown();
  // Main thread: blocks until every fetch started has posted its notifications. A
  // fetch still running a second past its time limit is cancelled (and fails).
  void WaitForFetch();
  // A file source larger than this is refused (remote settings are a few keys).
  static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

  size_t Count() const override;
  std::int32_t GetInt(const std::string& key, std::int32_t fallback) const override;
  double GetDouble(const std::string& key, double fallback) const override;
  bool GetBool(const std::string& key, bool fallback) const override;
  std::string GetString(const std::string& key, const std::string& fallback) const override;
  void OnUpdated(std::function<void()> handler) override;
  void OnCompleted(std::function<void(const RemoteConfigCompletion&)> handler) override;

 private:
  struct Fetched {
    bool ok = false;
    long responseCode = 0;
    nlohmann::json values;
  };
  Fetched FetchOnWorker() const;
  void Apply(Fetched fetched);
  const nlohmann::json* Find(const std::string& key) const;

  const engine::DataFolder folder;
  const std::string source;
  const double timeoutSeconds;
  nlohmann::json values = nlohmann::json::object();  // main thread only
  std::vector<std::function<void()>> updatedHandlers;
  std::vector<std::function<void(const RemoteConfigCompletion&)>> completedHandlers;
  std::atomic<bool> cancel{false};
  bool shutDown = false;
  std::mutex flightMutex;
  std::condition_variable flightDone;
  int inFlight = 0;  // fetches posted whose answer is not yet queued
  MainThreadNotifier notifier;
  WorkerThread worker;  // last: joined before the members its tasks use go away
};

}  // namespace services
