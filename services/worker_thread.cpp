/*
 * Post and Stop change the task queue and the stop flag under the mutex and then notify Run, which
 * sleeps until the earliest task is due and looks at both afresh after every wake.
 */
#include "services/worker_thread.h"

namespace services {

// The thread is declared last, so the mutex, queue and flag that Run uses exist before it starts.
WorkerThread::WorkerThread() : thread([this] { Run(); }) {}

WorkerThread::~WorkerThread() { Stop(); }

void WorkerThread::Post(std::function<void()> task, double delaySeconds) {
  const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(delaySeconds > 0 ? delaySeconds : 0));
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (stopping) return;
    tasks.emplace(std::make_pair(due, nextSequence++), std::move(task));
  }
  wake.notify_one();
}

void WorkerThread::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  wake.notify_one();
  if (thread.joinable()) thread.join();
}

void WorkerThread::Run() {
  std::unique_lock<std::mutex> lock(mutex);
  for (;;) {
    if (tasks.empty()) {
      if (stopping) return;
      wake.wait(lock);
      continue;
    }
    auto first = tasks.begin();
    if (first->first.first > Clock::now()) {
      if (stopping) return;
      wake.wait_until(lock, first->first.first);
      continue;
    }
    std::function<void()> task = std::move(first->second);
    tasks.erase(first);
    // Unlocked while the task runs, so that the task can call Post itself without deadlocking.
    lock.unlock();
    task();
    lock.lock();
  }
}

}  // namespace services
