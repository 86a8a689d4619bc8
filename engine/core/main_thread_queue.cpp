/*
 * Swaps the pending list out under the lock and runs it unlocked, so work may itself enqueue more
 * for the next Drain.
 */
#include "engine/core/main_thread_queue.h"

namespace engine {

void MainThreadQueue::Enqueue(std::function<void()> work) {
  std::lock_guard<std::mutex> lock(mutex);
  pending.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (pending.empty()) return;
    running.swap(pending);
  }
  for (auto& w : running) w();
  running.clear();
}

size_t MainThreadQueue::Pending() const {
  std::lock_guard<std::mutex> lock(mutex);
  return pending.size();
}

}  // namespace engine
