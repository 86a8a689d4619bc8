/*
 * Writes each recorded event as one JSON line to a file and, when a poster or collector URL is
 * set, also sends the events in batches. With threads, Record only queues the event and Run, on
 * its own thread, takes the whole queue each round, writes it, counts it and then posts. The mutex
 * guards the queue, the counters and the stop flags; the file and the batch belong to Run alone.
 * On a page the same work happens inside Record and a timer.
 */
#include "services/analytics/analytics_log.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "services/http.h"

namespace services {

#ifdef __EMSCRIPTEN__
// A page has no threads: each event is appended as it is recorded (the file is in
// memory there until the browser's storage is synced) and batched for the collector.
AnalyticsLog::AnalyticsLog(const engine::DataFolder& f, Options o) : folder(f), options(std::move(o)) {}

// Sends every full batch and leaves the rest to the timer; a batch size of 0 counts as 1. Without
// a destination nothing is kept, so the batch can't grow unused.
void AnalyticsLog::Batch(std::string line) {
  if (!options.poster && options.collectorUrl.empty()) return;
  pageBatch.push_back(std::move(line));
  const size_t size = options.batchSize > 0 ? options.batchSize : 1;
  while (pageBatch.size() >= size) {
    std::vector<std::string> full(pageBatch.begin(), pageBatch.begin() + static_cast<std::ptrdiff_t>(size));
    pageBatch.erase(pageBatch.begin(), pageBatch.begin() + static_cast<std::ptrdiff_t>(size));
    Post(full, full.size());
  }
  if (pageBatch.empty() || pageTimerSet) return;
  // The oldest waiting event goes out with its batch after batchSeconds at the latest.
  pageTimerSet = true;
  pageTimer.Post(
      [this] {
        pageTimerSet = false;
        if (!pageBatch.empty()) Post(pageBatch, pageBatch.size());
      },
      options.batchSeconds);
}
#else
// The thread may enter Run at once, so every member Run uses must be initialised before the thread
// member.
AnalyticsLog::AnalyticsLog(const engine::DataFolder& f, Options o)
    : folder(f), options(std::move(o)), thread([this] { Run(); }) {}
#endif

AnalyticsLog::~AnalyticsLog() { Shutdown(); }

// Gives UTC with milliseconds. Rounding down keeps the milliseconds in 0 to 999 even before 1970:
// half a second before the epoch becomes second -1 plus 500 ms, "1969-12-31T23:59:59.500Z".
std::string AnalyticsLog::FormatTime(std::chrono::system_clock::time_point time) {
  const auto whole = std::chrono::floor<std::chrono::seconds>(time);
  const std::time_t seconds = std::chrono::system_clock::to_time_t(whole);
  const int millis = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(time - whole).count());
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  return text;
}

void AnalyticsLog::Record(std::string_view service, std::string_view name, nlohmann::ordered_json fields) {
  nlohmann::ordered_json event;
  event["time"] = FormatTime(options.clock ? options.clock() : std::chrono::system_clock::now());
  event["service"] = service;
  event["name"] = name;
  // Fields follow the three fixed keys in their own order; a field named like one of those
  // replaces its value. Anything but an object is ignored.
  if (fields.is_object())
    for (auto it = fields.begin(); it != fields.end(); ++it) event[it.key()] = std::move(it.value());
#ifdef __EMSCRIPTEN__
  if (stopping) return;
  // The replace handler swaps invalid UTF-8 for a replacement character, where the default would
  // throw.
  std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::ofstream file(folder.Full(options.fileName), std::ios::app | std::ios::binary);
  file << line << '\n';
  ++recordedCount;
  ++writtenCount;
  Batch(std::move(line));
  return;
#endif
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (stopping) return;
    queued.push_back(std::move(event));
    // Counted under the same lock as the push, so a target read by Flush covers exactly the events
    // queued by then.
    ++recordedCount;
  }
  wake.notify_one();
}

void AnalyticsLog::Flush() {
#ifdef __EMSCRIPTEN__
  return;  // every event is already in the file
#endif
  std::unique_lock<std::mutex> lock(mutex);
  // The target is fixed on entry, so events recorded during the wait don't prolong it: with 7
  // recorded and 5 written, it returns once 7 are written.
  const std::uint64_t target = recordedCount;
  written.wait(lock, [&] { return writtenCount >= target || finished; });
}

void AnalyticsLog::Shutdown() {
#ifdef __EMSCRIPTEN__
  // The last batch goes out without waiting for its answer.
  if (!stopping && !pageBatch.empty()) Post(pageBatch, pageBatch.size());
  stopping = true;
  pageTimer.Stop();
  return;
#endif
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Set under the mutex, so the thread can't check the flag, miss the wake-up and then sleep on.
    // Events queued before this are still written and get their attempt at posting.
    stopping = true;
  }
  wake.notify_one();
  if (thread.joinable()) thread.join();
}

void AnalyticsLog::Run() {
  using SteadyClock = std::chrono::steady_clock;
  const bool posting = options.poster || !options.collectorUrl.empty();
  const auto batchWait = std::chrono::duration_cast<SteadyClock::duration>(
      std::chrono::duration<double>(options.batchSeconds));
  const std::filesystem::path path = folder.Full(options.fileName);
  std::ofstream file;
  bool fileFailed = false;
  std::vector<std::string> batch;
  SteadyClock::time_point batchDue{};
  std::vector<nlohmann::ordered_json> taken;

  std::unique_lock<std::mutex> lock(mutex);
  for (;;) {
    // Sleeps without limit when no batch is waiting, otherwise until that batch is due. A spurious
    // wake-up only causes a round with nothing to do.
    if (queued.empty() && !stopping) {
      if (batch.empty()) wake.wait(lock);
      else wake.wait_until(lock, batchDue);
    }
    taken.swap(queued);
    // Read under the same lock as the swap. Record refuses events once stopping is set, so a last
    // round holds everything that was left.
    const bool last = stopping;
    lock.unlock();

    // Opened with the first events, so a run without events creates no file. Opening is tried only
    // once; after a failure events are still counted and posted.
    if (!taken.empty() && !file.is_open() && !fileFailed) {
      std::error_code ec;
      std::filesystem::create_directories(path.parent_path(), ec);
      file.open(path, std::ios::app | std::ios::binary);
      if (!file) {
        fileFailed = true;
        engine::Debug::LogError("Analytics: cannot open " + path.string());
      }
    }
    for (auto& event : taken) {
      std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      if (file.is_open()) file << line << '\n';
      if (posting) {
        // The oldest event in the batch sets the deadline; later ones don't move it.
        if (batch.empty()) batchDue = SteadyClock::now() + batchWait;
        batch.push_back(std::move(line));
      }
    }
    // Flushed before the count goes up, so a caller released by Flush finds its lines in the file.
    if (file.is_open()) file.flush();
    const size_t count = taken.size();
    taken.clear();
    if (count) {
      std::lock_guard<std::mutex> countLock(mutex);
      // Raised even when the file could not be opened, otherwise Flush would wait until shutdown.
      writtenCount += count;
      written.notify_all();
    }
    // A failed post drops the rest of this round (the file has every event), so an
    // unreachable collector costs at most one time-out per round, shutdown included.
    const size_t size = options.batchSize > 0 ? options.batchSize : 1;
    bool postedFull = false;
    bool failed = false;
    // With a batch size of 20 and 45 events waiting, this posts 20 and 20 and leaves 5.
    while (!failed && batch.size() >= size) {
      failed = !Post(batch, size);
      postedFull = true;
    }
    if (failed) {
      engine::Debug::LogWarning("Analytics: " + std::to_string(batch.size()) + " more events not posted");
      batch.clear();
    } else if (!batch.empty() && (last || SteadyClock::now() >= batchDue)) {
      Post(batch, batch.size());
    } else if (postedFull && !batch.empty()) {
      // The old deadline belonged to an event that has now been posted, so the remainder gets a
      // full wait of its own.
      batchDue = SteadyClock::now() + batchWait;
    }

    lock.lock();
    if (last && queued.empty()) break;
  }
  // Still under the mutex; it releases a Flush whose target was not reached.
  finished = true;
  written.notify_all();
}

// Sends the first `count` lines as one JSON array, so {"a":1} and {"b":2} become
// [{"a":1},{"b":2}]. `count` must not exceed the batch size.
bool AnalyticsLog::Post(std::vector<std::string>& batch, size_t count) {
  std::string body = "[";
  for (size_t i = 0; i < count; ++i) {
    if (i) body += ',';
    body += batch[i];
  }
  body += ']';
  // Removed before sending, so a failed batch is not tried again.
  batch.erase(batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(count));
  engine::Result<void> sent = engine::Result<void>();
  if (options.poster) {
    sent = options.poster(body);
  } else {
#ifdef __EMSCRIPTEN__
    // The answer comes later; a failure is logged then (every event is in the file).
    HttpPostAsync(HttpRequest{options.collectorUrl, options.postTimeoutSeconds, nullptr}, body, "application/json",
                  {}, [count](engine::Result<HttpResponse> answer) {
                    std::string problem = !answer ? answer.error()
                                          : answer.value().status < 200 || answer.value().status > 299
                                              ? "collector answered " + std::to_string(answer.value().status)
                                              : "";
                    if (!problem.empty())
                      engine::Debug::LogWarning("Analytics: " + std::to_string(count) + " events not posted: " +
                                                problem);
                  });
    // True means only that the request was started. The answer's handler captures nothing but the
    // count, so it may run after this object is gone.
    return true;
#endif
    auto answer = HttpPost(HttpRequest{options.collectorUrl, options.postTimeoutSeconds, nullptr}, body,
                           "application/json");
    if (!answer) sent = engine::Error{answer.error()};
    else if (answer.value().status < 200 || answer.value().status > 299)
      sent = engine::Error{"collector answered " + std::to_string(answer.value().status)};
  }
  if (!sent) engine::Debug::LogWarning("Analytics: " + std::to_string(count) + " events not posted: " + sent.error());
  return sent.ok();
}

}  // namespace services
