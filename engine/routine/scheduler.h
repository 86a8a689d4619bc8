// Runs the routines of one engine context. Routines resume in the order they were
// started. Each is owned by a component (or by nobody, for engine-level work) and
// has an explicit state with one completion path.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/time.h"
#include "engine/routine/routine.h"

namespace engine {

// Failed: the routine, or a routine it awaited, threw; the routines awaiting it do
// not go on, and the failure is logged with the routine's name.
enum class RoutineState { Running, Succeeded, Aborted, Failed };

struct RoutineTask {
  uint64_t id = 0;
  const void* owner = nullptr;
  std::string name;
  std::coroutine_handle<Routine::promise_type> root;
  std::coroutine_handle<> current;  // innermost routine being run
  RoutineState state = RoutineState::Running;
  WakeKind wake = WakeKind::None;
  double wakeAt = 0;
  uint64_t suspendedFrame = 0;
  std::function<bool()> predicate;
  bool resuming = false;
  bool counted = true;  // still in the scheduler's count of its owner's running routines
  RoutineScheduler* scheduler = nullptr;
};

// A stale-safe reference to a started routine.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts `routine` owned by `owner` (may be null), optionally under a name; runs it to its first wait.
  RoutineHandle Start(Routine routine, const void* owner, std::string name = {});
  // Stops one routine; a routine may stop itself (it ends at its next wait).
  void Stop(RoutineHandle handle);
  // Stops every routine of `owner` with this name.
  void Stop(const void* owner, const std::string& name);
  // Stops every routine of `owner`.
  void StopAll(const void* owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const;

  // Frame phases: resumes routines waiting for a frame, a time or a predicate.
  void RunUpdatePhase();
  // Resumes routines waiting for the end of the frame.
  void RunEndOfFramePhase();

  // Called from the awaiters.
  void Suspend(RoutineTask* task, WakeKind kind, double seconds, std::function<bool()> predicate);

 private:
  RoutineTask* Find(uint64_t id) const;
  void Resume(RoutineTask* task);
  void Abort(RoutineTask* task);
  // Notes that `task` is no longer running.
  void Ended(RoutineTask* task);
  void Collect();

  const Time& time;
  std::vector<std::unique_ptr<RoutineTask>> tasks;
  uint64_t nextId = 1;
  int phaseDepth = 0;
  bool ended = false;  // a routine has ended since the last Collect
  std::unordered_map<const void*, size_t> running;  // running routines by owner
};

}  // namespace engine
