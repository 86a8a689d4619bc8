// Timed routines: C++20 coroutines owned by a component and resumed by the frame
// loop. Inside a routine:
//   co_await Wait(1.5f);          // game seconds (scaled time)
//   co_await WaitRealtime(0.5f);  // real seconds (ignores the time scale)
//   co_await NextFrame();         // the next frame, after Update
//   co_await EndOfFrame();        // this frame, after Update, LateUpdate and drawing
//   co_await Until([&]{ ... });   // checked once per frame after Update
//   co_await OtherRoutine();      // runs a nested routine to its end
// A routine runs synchronously up to its first wait when it is started. A routine
// that throws fails the whole chain: the routine awaiting it is not resumed.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineTask;

enum class WakeKind { None, Frame, Time, RealTime, EndOfFrame, Predicate };

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;
    bool failed = false;  // ended by an exception

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
  Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle = std::exchange(o.handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle); }
  // Gives up ownership of the coroutine frame (the scheduler takes it).
  std::coroutine_handle<promise_type> Release() { return std::exchange(handle, {}); }

  // Awaiting a routine runs it as a nested routine of the awaiting one.
  bool await_ready() const noexcept { return !handle || handle.done(); }
  template <typename P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    handle.promise().task = parent.promise().task;
    handle.promise().continuation = parent;
    SetCurrent(handle.promise().task, handle);
    return handle;
  }
  void await_resume() const noexcept {}

 private:
  static void SetCurrent(RoutineTask* task, std::coroutine_handle<> h);
  void Reset() {
    if (handle) handle.destroy();
    handle = {};
  }
  std::coroutine_handle<promise_type> handle;
};

// Awaitable wait of one kind; build them with the functions below.
struct WaitAwaiter {
  WakeKind kind;
  double seconds = 0;
  std::function<bool()> predicate;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double seconds) { return {WakeKind::Time, seconds, {}}; }
inline WaitAwaiter WaitRealtime(double seconds) { return {WakeKind::RealTime, seconds, {}}; }
inline WaitAwaiter NextFrame() { return {WakeKind::Frame, 0, {}}; }
inline WaitAwaiter EndOfFrame() { return {WakeKind::EndOfFrame, 0, {}}; }
inline WaitAwaiter Until(std::function<bool()> predicate) { return {WakeKind::Predicate, 0, std::move(predicate)}; }

}  // namespace engine
