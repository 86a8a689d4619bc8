#include "engine/io/background_writer.h"

namespace engine {

BackgroundWriter::BackgroundWriter(DataFolder f) : folder(std::move(f)), thread([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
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

void BackgroundWriter::Run() {
  std::unique_lock lock(mutex);
  while (true) {
    wake.wait(lock, [this] { return stopping || inFlight; });
    if (!inFlight) return;  // stopping with nothing to write
    std::vector<Job> jobs = std::move(pending);
    lock.unlock();
    Finished done;
    for (const Job& job : jobs) {
      auto w = folder.WriteText(job.relative, job.text);
      if (w && !folder.Exists(job.relative)) w = folder.WriteText(job.relative, job.text);
      done.written.push_back(w.ok());
      if (!w && done.result.ok()) done.result = Error{job.relative + ": " + w.error()};
    }
    done.jobs = std::move(jobs);
    lock.lock();
    finished = std::move(done);
    inFlight = false;
    wake.notify_all();
  }
}

}  // namespace engine
