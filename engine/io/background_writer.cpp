/*
 * Passes batches of files to a worker thread through one slot guarded by a mutex. Post fills
 * pending and sets inFlight; WriteBatch empties the slot, writes without holding the lock and
 * leaves the outcome in finished for TakeFinished. One condition variable serves both directions,
 * waking the worker for a batch or for shutdown and Wait when inFlight clears.
 */
#include "engine/io/background_writer.h"

namespace engine {

namespace {
// A browser build without threads writes the batch at once, on the caller's thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif
}  // namespace

BackgroundWriter::BackgroundWriter(DataFolder f) : folder(std::move(f)) {
  if (kThreads) thread = std::thread([this] { Run(); });
}

BackgroundWriter::~BackgroundWriter() {
  if (!thread.joinable()) return;
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  thread.join();
}

bool BackgroundWriter::Post(std::vector<Job> jobs) {
  {
    std::lock_guard lock(mutex);
    if (inFlight) return false;
    pending = std::move(jobs);
    inFlight = true;
  }
  // With no worker, the batch is written here, after the lock is released, because WriteBatch
  // locks the same mutex.
  if (!thread.joinable()) {
    WriteBatch();
    return true;
  }
  wake.notify_all();
  return true;
}

bool BackgroundWriter::Busy() const {
  std::lock_guard lock(mutex);
  return inFlight;
}

void BackgroundWriter::Wait() {
  std::unique_lock lock(mutex);
  wake.wait(lock, [this] { return !inFlight; });
}

std::optional<BackgroundWriter::Finished> BackgroundWriter::TakeFinished() {
  std::lock_guard lock(mutex);
  std::optional<Finished> out = std::move(finished);
  finished.reset();
  return out;
}

void BackgroundWriter::WriteBatch() {
  std::vector<Job> jobs;
  {
    std::lock_guard lock(mutex);
    jobs = std::move(pending);
  }
  Finished done;
  for (const Job& job : jobs) {
    auto w = folder.WriteText(job.relative, job.text);
    // A write that reports success but leaves no file is tried once more.
    if (w && !folder.Exists(job.relative)) w = folder.WriteText(job.relative, job.text);
    done.written.push_back(w.ok());
    if (!w && done.result.ok()) done.result = Error{job.relative + ": " + w.error()};
  }
  done.jobs = std::move(jobs);
  std::lock_guard lock(mutex);
  // Replaces an outcome that was not collected, so take it before posting again.
  finished = std::move(done);
  inFlight = false;
  wake.notify_all();
}

void BackgroundWriter::Run() {
  while (true) {
    {
      std::unique_lock lock(mutex);
      wake.wait(lock, [this] { return stopping || inFlight; });
      if (!inFlight) return;  // stopping with nothing to write
    }
    WriteBatch();
  }
}

}  // namespace engine
