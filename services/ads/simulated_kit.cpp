/*
 * Runs delayed tasks in one of two ways, chosen once in the constructor: a worker thread exists
 * for the wall clock, and without one the tasks wait in a map until Advance reaches their due
 * time. Settings and tasks have separate mutexes, so a running task can read the settings and post
 * more work.
 */
#include "services/ads/simulated_kit.h"

namespace services {

SimulatedKit::SimulatedKit(engine::MainThreadQueue& queue, const AdProviderSettings& s, KitTiming t)
    : settings(s), timing(t), notifier(queue) {
  if (timing == KitTiming::WallClock) worker = std::make_unique<WorkerThread>();
}

AdProviderSettings SimulatedKit::Settings() const {
  std::lock_guard<std::mutex> lock(mutex);
  return settings;
}

void SimulatedKit::SetTestMode(AdTestMode mode) {
  std::lock_guard<std::mutex> lock(mutex);
  settings.enabled = true;
  settings.fill = FillOf(mode);
  settings.outcome = OutcomeOf(mode);
}

bool SimulatedKit::HasFill() const {
  std::lock_guard<std::mutex> lock(mutex);
  return settings.enabled && settings.fill == AdFill::Ready;
}

void SimulatedKit::Later(std::function<void()> task, double delaySeconds) {
  if (worker) {
    worker->Post(std::move(task), delaySeconds);
    return;
  }
  std::lock_guard<std::mutex> lock(taskMutex);
  if (stopped) return;
  // The sequence number orders tasks with equal due times.
  tasks.emplace(std::make_pair(now + (delaySeconds > 0 ? delaySeconds : 0), nextSequence++), std::move(task));
}

void SimulatedKit::Advance(double seconds) {
  if (worker) return;
  std::unique_lock<std::mutex> lock(taskMutex);
  // The clock jumps before any task runs, so delays posted by a task count from the new time: in
  // Advance(5) from 0, a task due at 2 that posts a delay of 1 gets due time 6, not 3.
  if (seconds > 0) now += seconds;
  // One task at a time, unlocked while it runs: a task may post more work, and
  // work it posts without delay runs in this same pass.
  while (!stopped && !tasks.empty() && tasks.begin()->first.first <= now) {
    std::function<void()> task = std::move(tasks.begin()->second);
    tasks.erase(tasks.begin());
    lock.unlock();
    task();
    lock.lock();
  }
}

void SimulatedKit::Notify(std::function<void()> notification) { notifier.Post(std::move(notification)); }

void SimulatedKit::Stop() {
  if (worker) {
    worker->Stop();
    return;
  }
  std::lock_guard<std::mutex> lock(taskMutex);
  stopped = true;
  tasks.clear();
}

}  // namespace services
