/*
 * Keeps started routines as RoutineTasks and resumes each when its wait is over. Start runs the
 * body to its first wait, where the awaiter calls Suspend to record the wake condition; the two
 * Run phases test it later and continue through Resume. Ended tasks stay listed until Collect,
 * which runs only at phaseDepth 0, so no walk or nested Start loses a task it still uses.
 */
#include "engine/routine/scheduler.h"

#include <algorithm>

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  for (auto& t : tasks)
    if (t->root) t->root.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner, std::string name) {
  if (!routine.Valid()) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId++;
  task->owner = owner;
  task->name = std::move(name);
  task->root = routine.Release();
  task->current = task->root;
  task->scheduler = this;
  // The body has not begun (a routine suspends at its start), so the promise knows its task before
  // the first await reads it.
  task->root.promise().task = task.get();
  RoutineTask* raw = task.get();
  tasks.push_back(std::move(task));
  ++running[owner];
  RoutineHandle handle{raw->id};
  // Keeps a Stop made inside the first run from collecting raw while Resume is still using it.
  ++phaseDepth;
  Resume(raw);
  --phaseDepth;
  if (phaseDepth == 0) Collect();
  return handle;
}

void RoutineScheduler::Suspend(RoutineTask* task, WakeKind kind, double seconds, std::function<bool()> predicate) {
  task->wake = kind;
  task->suspendedFrame = time.frameCount;
  task->predicate = std::move(predicate);
  // Wait(1.5) at time 10.0 gives wakeAt 11.5. RunUpdatePhase must compare with the same clock that
  // is read here.
  if (kind == WakeKind::Time) task->wakeAt = time.time + seconds;
  if (kind == WakeKind::RealTime) task->wakeAt = time.unscaledTime + seconds;
}

void RoutineScheduler::Resume(RoutineTask* task) {
  if (task->state != RoutineState::Running) return;
  task->wake = WakeKind::None;
  task->resuming = true;
  task->current.resume();
  task->resuming = false;
  // After a stop from inside, Abort has already called Ended; the counted flag keeps this second
  // call from lowering the owner's count again.
  if (task->state != RoutineState::Running) Ended(task);
  if (task->state == RoutineState::Aborted) {
    // Stopped from inside itself: the frame can go now that it is suspended.
    if (task->root) task->root.destroy();
    task->root = {};
  }
}

// A suspended task loses its frame at once. One that is resuming is executing in that frame, so
// only its state changes and Resume destroys the frame afterwards.
void RoutineScheduler::Abort(RoutineTask* task) {
  if (task->state != RoutineState::Running) return;
  task->state = RoutineState::Aborted;
  Ended(task);
  if (!task->resuming && task->root) {
    task->root.destroy();
    task->root = {};
  }
}

void RoutineScheduler::Ended(RoutineTask* task) {
  ended = true;
  if (task->counted) {
    task->counted = false;
    auto it = running.find(task->owner);
    // Dropping the entry at zero lets the owner-based stops skip the task walk for owners with
    // nothing running.
    if (it != running.end() && --it->second == 0) running.erase(it);
  }
}

RoutineTask* RoutineScheduler::Find(uint64_t id) const {
  for (auto& t : tasks)
    if (t->id == id) return t.get();
  return nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (auto* t = Find(handle.id)) Abort(t);
  if (phaseDepth == 0) Collect();
}

void RoutineScheduler::Stop(const void* owner, const std::string& name) {
  if (running.count(owner))
    for (auto& t : tasks)
      if (t->owner == owner && t->name == name) Abort(t.get());
  if (phaseDepth == 0) Collect();
}

void RoutineScheduler::StopAll(const void* owner) {
  // Called for every component that is hidden or destroyed; most run no routine.
  if (running.count(owner))
    for (auto& t : tasks)
      if (t->owner == owner) Abort(t.get());
  if (phaseDepth == 0) Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  auto* t = Find(handle.id);
  return t && t->state == RoutineState::Running;
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (auto& t : tasks) n += t->state == RoutineState::Running;
  return n;
}

void RoutineScheduler::RunUpdatePhase() {
  ++phaseDepth;
  const size_t n = tasks.size();  // routines started during this phase wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    // Read by index, because a resumed routine may start another and make the vector reallocate.
    RoutineTask* t = tasks[i].get();
    // A wait made in frame 10 is first tested in frame 11, even Wait(0) or a predicate that is
    // already true.
    if (t->state != RoutineState::Running || t->suspendedFrame >= time.frameCount) continue;
    bool ready = false;
    switch (t->wake) {
      case WakeKind::Frame: ready = true; break;
      case WakeKind::Time: ready = time.time >= t->wakeAt; break;
      case WakeKind::RealTime: ready = time.unscaledTime >= t->wakeAt; break;
      case WakeKind::Predicate: ready = !t->predicate || t->predicate(); break;
      default: break;
    }
    // The predicate may have stopped this very routine; Resume checks the state again.
    if (ready) Resume(t);
  }
  --phaseDepth;
  if (phaseDepth == 0) Collect();
}

void RoutineScheduler::RunEndOfFramePhase() {
  ++phaseDepth;
  const size_t n = tasks.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineTask* t = tasks[i].get();
    // There is no suspendedFrame test, so a wait begun in this frame's update ends in this frame.
    // One renewed while resuming here waits for the next call, as the walk visits a task once.
    if (t->state == RoutineState::Running && t->wake == WakeKind::EndOfFrame) Resume(t);
  }
  --phaseDepth;
  if (phaseDepth == 0) Collect();
}

void RoutineScheduler::Collect() {
  if (!ended) return;
  ended = false;
  // Succeeded and Failed tasks still hold a suspended frame, which is destroyed here. remove_if
  // keeps the others in start order.
  auto it = std::remove_if(tasks.begin(), tasks.end(), [](const std::unique_ptr<RoutineTask>& t) {
    if (t->state == RoutineState::Running) return false;
    if (t->root) t->root.destroy();
    return true;
  });
  tasks.erase(it, tasks.end());
}

}  // namespace engine
