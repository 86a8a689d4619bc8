// Work handed to the main thread from other threads (outside services report on
// their own threads). Enqueue is thread-safe; Drain runs on the main thread once
// per frame, so work enqueued during a frame runs in a later frame.
#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  // Thread-safe. The work runs on the main thread at the start of a later frame.
  void Enqueue(std::function<void()> work);
  // Main thread only: runs everything enqueued before this call, in order.
  void Drain();
  // Thread-safe: number of pending items.
  size_t Pending() const;

 private:
  mutable std::mutex mutex;
  std::vector<std::function<void()>> pending;
  std::vector<std::function<void()>> running;
};

}  // namespace engine
