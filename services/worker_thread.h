// A background thread that runs posted tasks when they fall due, earliest first.
// It stands in for an outside kit's own thread: whatever a task reports to the game
// goes through a MainThreadNotifier, never straight into game code.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace services {

class WorkerThread {
 public:
  WorkerThread();
  // Stops: runs the tasks already due, drops the ones still waiting, joins.
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Thread-safe. Runs `task` on the worker after `delaySeconds` of wall-clock time;
  // tasks with the same due time run in posting order. Ignored after Stop.
  void Post(std::function<void()> task, double delaySeconds = 0);
  // Thread-safe and idempotent; must not be called from a task.
  void Stop();

 private:
  using Clock = std::chrono::steady_clock;
  void Run();

  std::mutex mutex;
  std::condition_variable wake;
  std::multimap<std::pair<Clock::time_point, std::uint64_t>, std::function<void()>> tasks;
  std::uint64_t nextSequence = 0;
  bool stopping = false;
  std::thread thread;
};

}  // namespace services
