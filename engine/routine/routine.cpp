#include "engine/routine/routine.h"

#include "engine/core/log.h"
#include "engine/routine/scheduler.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    if (p.task) p.task->current = p.continuation;
    return p.continuation;
  }
  if (p.task) p.task->state = p.task->state == RoutineState::Running ? RoutineState::Succeeded : p.task->state;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("routine failed: ") + e.what());
  } catch (...) {
    Debug::LogError("routine failed");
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
