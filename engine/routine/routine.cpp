/*
 * Links Routine coroutines to their RoutineTask: which frame is innermost, how the chain ended and
 * what it waits for. unhandled_exception runs before the final suspend, so FinalAwaiter already
 * sees the failed flag it sets.
 */
#include "engine/routine/routine.h"

#include "engine/core/log.h"
#include "engine/routine/scheduler.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.failed) {
    // The awaiting routines stay suspended; the scheduler frees the chain.
    if (p.task && p.task->state == RoutineState::Running) p.task->state = RoutineState::Failed;
    return std::noop_coroutine();
  }
  if (p.continuation) {
    // current must move back to the awaiting routine along with control, or the scheduler's next
    // Resume would resume a frame that has finished.
    if (p.task) p.task->current = p.continuation;
    return p.continuation;
  }
  // An Aborted state is kept, so a routine that stops itself and then runs to its end does not
  // turn into Succeeded.
  if (p.task) p.task->state = p.task->state == RoutineState::Running ? RoutineState::Succeeded : p.task->state;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  failed = true;
  const std::string name = task && !task->name.empty() ? "routine " + task->name : std::string("routine");
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(name + " failed: " + e.what());
  } catch (...) {
    Debug::LogError(name + " failed");
  }
}

void Routine::SetCurrent(RoutineTask* task, std::coroutine_handle<> h) {
  if (task) task->current = h;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  RoutineTask* task = h.promise().task;
  if (task && task->scheduler) task->scheduler->Suspend(task, kind, seconds, predicate);
}

}  // namespace engine
