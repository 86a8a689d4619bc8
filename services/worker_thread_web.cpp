// The browser build's worker: the page has no threads, so posted tasks run on the
// main thread from the browser's event loop once due, between frames. What they
// report still goes through a MainThreadNotifier, so game code sees no difference.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <set>

#include "services/worker_thread.h"

namespace services {
namespace {
// Workers still alive; a timer that fires after its worker went away does nothing.
std::set<WorkerThread*>& Live() {
  static std::set<WorkerThread*> live;
  return live;
}
}  // namespace

WorkerThread::WorkerThread() { Live().insert(this); }

WorkerThread::~WorkerThread() {
  Stop();
  Live().erase(this);
}

void WorkerThread::Post(std::function<void()> task, double delaySeconds) {
  const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(delaySeconds > 0 ? delaySeconds : 0));
  if (stopping) return;
  tasks.emplace(std::make_pair(due, nextSequence++), std::move(task));
  emscripten_async_call(
      [](void* self) {
        auto* worker = static_cast<WorkerThread*>(self);
        if (Live().count(worker)) worker->Run();
      },
      this, static_cast<int>(delaySeconds > 0 ? delaySeconds * 1000 : 0));
}

void WorkerThread::Stop() {
  stopping = true;
  // Tasks already due still run, as on the desktop; the rest are dropped.
  Run();
  tasks.clear();
}

void WorkerThread::Run() {
  while (!tasks.empty() && tasks.begin()->first.first <= Clock::now()) {
    std::function<void()> task = std::move(tasks.begin()->second);
    tasks.erase(tasks.begin());
    task();
  }
}

}  // namespace services
#endif
