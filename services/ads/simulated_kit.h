// What the simulated video kits share: their behaviour settings (which the driver's
// test modes change while running), the place where loads and shows play out, and
// the hand-over of every notification to the main thread. In a window that place
// is a thread of the kit's own, on the wall clock, as in a real kit; headless it is
// the game's frame, on game time, so a script plays out the same on every run.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/core/main_thread_queue.h"
#include "services/main_thread_notifier.h"
#include "services/service_settings.h"
#include "services/worker_thread.h"

namespace services {

// Where a simulated kit's delayed work runs and what its delays count.
enum class KitTiming {
  WallClock,  // on the kit's own thread, after real seconds
  GameTime,   // on the main thread inside Advance, after seconds of game time
};

class SimulatedKit {
 public:
  SimulatedKit(engine::MainThreadQueue& queue, const AdProviderSettings& settings,
               KitTiming timing = KitTiming::WallClock);

  // Thread-safe: a copy of the current behaviour.
  AdProviderSettings Settings() const;
  // Thread-safe: switches the kit on with the fill and outcome of `mode`.
  void SetTestMode(AdTestMode mode);
  // Thread-safe: the kit is on and has videos to hand out.
  bool HasFill() const;
  // Runs `task` after `delaySeconds`: on the kit's thread (wall clock) or within a
  // later Advance (game time); tasks due together run in posting order.
  void Later(std::function<void()> task, double delaySeconds);
  // Main thread, game time only: moves the kit's clock on by `seconds` and runs
  // the tasks that fall due. Does nothing on the wall clock.
  void Advance(double seconds);
  // Thread-safe: `notification` runs on the main thread in a later frame.
  void Notify(std::function<void()> notification);
  // Joins the kit's thread; owners call it first thing in their destructor.
  void Stop();

 private:
  mutable std::mutex mutex;
  AdProviderSettings settings;
  const KitTiming timing;
  MainThreadNotifier notifier;
  // Game time: the tasks waiting, by due time and posting order.
  std::mutex taskMutex;
  std::multimap<std::pair<double, std::uint64_t>, std::function<void()>> tasks;
  double now = 0;
  std::uint64_t nextSequence = 0;
  bool stopped = false;
  std::unique_ptr<WorkerThread> worker;  // wall clock only; last, joined first
};

}  // namespace services
