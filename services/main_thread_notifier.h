// Hands a service's notifications to the main thread. Every notification a service
// raises goes through here, so game handlers only ever run inside the main loop's
// MainThreadQueue::Drain, in a later frame, whichever thread raised them.
#pragma once
#include <atomic>
#include <functional>
#include <memory>

#include "engine/core/main_thread_queue.h"

namespace services {

class MainThreadNotifier {
 public:
  // The queue must outlive every notification posted through this notifier.
  explicit MainThreadNotifier(engine::MainThreadQueue& queue);
  // Notifications still waiting in the queue are dropped when they come up, so
  // none reaches a handler of a service that is gone.
  ~MainThreadNotifier();
  MainThreadNotifier(const MainThreadNotifier&) = delete;
  MainThreadNotifier& operator=(const MainThreadNotifier&) = delete;

  // Thread-safe: `notification` runs on the main thread during a later Drain.
  void Post(std::function<void()> notification);

 private:
  engine::MainThreadQueue& queue;
  std::shared_ptr<std::atomic<bool>> alive;
};

}  // namespace services
