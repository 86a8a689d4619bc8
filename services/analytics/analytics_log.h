// The desktop's analytics record: every event of every analytics service becomes one
// JSON object a line, {"time", "service", "name", ...}, appended to a file in the
// data folder by a background thread, and optionally posted in batches (a JSON list
// of those objects) to a collector address. Recording never waits for the file or
// the network, so it is safe in the middle of a frame. In the browser, where a page
// has no threads, each event is appended as it is recorded and the batches go out
// through the page's fetch.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/result.h"
#include "engine/io/data_folder.h"
#include "services/worker_thread.h"

namespace services {

class AnalyticsLog {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  // Sends one batch; replaces the HTTP post (tests).
  using Poster = std::function<engine::Result<void>(const std::string& body)>;

  struct Options {
    std::string fileName = "analytics.jsonl";
    std::string collectorUrl;  // empty: no posting
    Poster poster;             // when set, used instead of posting to collectorUrl
    size_t batchSize = 50;     // a batch goes out when it has this many events...
    double batchSeconds = 5;   // ...or its oldest event has waited this long
    double postTimeoutSeconds = 3;
    Clock clock;               // the time stamped on events (called by Record); the system clock when empty
  };

  AnalyticsLog(const engine::DataFolder& folder, Options options);
  // Shuts down.
  ~AnalyticsLog();
  AnalyticsLog(const AnalyticsLog&) = delete;
  AnalyticsLog& operator=(const AnalyticsLog&) = delete;

  // Thread-safe and non-blocking: stamps the event with the current time and queues it.
  // `fields` (an object) are written after the name, in their order.
  void Record(std::string_view service, std::string_view name, nlohmann::ordered_json fields = {});
  // Waits until every event recorded before the call is in the file. For tests and quitting.
  void Flush();
  // Writes every queued event, posts the last batch (waiting at most the post time-out)
  // and joins the thread. Later records are dropped. Idempotent.
  void Shutdown();

  // The time format of the "time" field: ISO 8601 in UTC with milliseconds.
  static std::string FormatTime(std::chrono::system_clock::time_point time);

 private:
  void Run();
  // Posts the first `count` events of `batch` and removes them; false when the post failed.
  bool Post(std::vector<std::string>& batch, size_t count);

  const engine::DataFolder folder;
  Options options;
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable written;
  std::vector<nlohmann::ordered_json> queued;
  std::uint64_t recordedCount = 0;
  std::uint64_t writtenCount = 0;
  bool stopping = false;
  bool finished = false;
#ifdef __EMSCRIPTEN__
  // Adds one written event to the batch, and posts what is due.
  void Batch(std::string line);
  std::vector<std::string> pageBatch;  // written, not posted yet
  bool pageTimerSet = false;           // a timer will post pageBatch
  WorkerThread pageTimer;              // runs that timer from the browser's event loop
#endif
  std::thread thread;  // last: started once the members above exist
};

}  // namespace services
