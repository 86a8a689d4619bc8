/*
 * Wraps each notification in a queued task that shares ownership of the alive flag, so the flag
 * outlives the notifier and can still be read.
 */
#include "services/main_thread_notifier.h"

namespace services {

MainThreadNotifier::MainThreadNotifier(engine::MainThreadQueue& q)
    : queue(q), alive(std::make_shared<std::atomic<bool>>(true)) {}

MainThreadNotifier::~MainThreadNotifier() { alive->store(false); }

void MainThreadNotifier::Post(std::function<void()> notification) {
  queue.Enqueue([flag = alive, n = std::move(notification)] {
    if (flag->load()) n();
  });
}

}  // namespace services
