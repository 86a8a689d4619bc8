// Writes a batch of files atomically on a thread of its own, so that a periodic
// save never holds up a frame (each atomic write waits for the disk). One batch is
// in flight at a time; the main thread collects its outcome in a later frame.
#pragma once
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/result.h"
#include "engine/io/data_folder.h"

namespace engine {

class BackgroundWriter {
 public:
  struct Job {
    std::string relative;  // path in the data folder
    std::string text;
  };
  explicit BackgroundWriter(DataFolder folder);
  // Finishes the batch in flight, then stops.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Main thread: starts writing `jobs` in order; false (nothing taken) while a batch is in flight.
  bool Post(std::vector<Job> jobs);
  // Main thread: true while a batch is being written.
  bool Busy() const;
  // Main thread: waits until the batch in flight is written.
  void Wait();
  // Main thread: the jobs of the batch last finished and its outcome (the first
  // failure), once; nothing while none has finished since the last call.
  struct Finished {
    std::vector<Job> jobs;
    std::vector<bool> written;  // per job
    Result<void> result;
  };
  std::optional<Finished> TakeFinished();

 private:
  void Run();
  void WriteBatch();
  DataFolder folder;
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::vector<Job> pending;
  bool inFlight = false;
  bool stopping = false;
  std::optional<Finished> finished;
  std::thread thread;  // last: started once the members it uses exist
};

}  // namespace engine
