// What the simulated video kits share: their behaviour settings (which the driver's
// test modes change while running), a thread of their own on which loads and shows
// play out as in a real kit, and the hand-over of every notification to the main
// thread.
#pragma once
#include <functional>
#include <mutex>

#include "engine/core/main_thread_queue.h"
#include "services/main_thread_notifier.h"
#include "services/service_settings.h"
#include "services/worker_thread.h"

namespace services {

class SimulatedKit {
 public:
  SimulatedKit(engine::MainThreadQueue& queue, const AdProviderSettings& settings);

  // Thread-safe: a copy of the current behaviour.
  AdProviderSettings Settings() const;
  // Thread-safe: switches the kit on with the fill and outcome of `mode`.
  void SetTestMode(AdTestMode mode);
  // Thread-safe: the kit is on and has videos to hand out.
  bool HasFill() const;
  // Runs `task` on the kit's thread after `delaySeconds` of wall-clock time.
  void Later(std::function<void()> task, double delaySeconds);
  // Thread-safe: `notification` runs on the main thread in a later frame.
  void Notify(std::function<void()> notification);
  // Joins the kit's thread; owners call it first thing in their destructor.
  void Stop();

 private:
  mutable std::mutex mutex;
  AdProviderSettings settings;
  MainThreadNotifier notifier;
  WorkerThread worker;
};

}  // namespace services
