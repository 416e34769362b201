#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using RoutineHandle = uint64_t;
class RoutineScheduler;

namespace detail {
enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };
struct RoutineTask;
}  // namespace detail

// A routine: a C++20 coroutine that waits on game time, real time, frames or a condition.
//   Routine Blink() { while (true) { co_await WaitSeconds(0.5f); Toggle(); } }
// Start it with Component::StartRoutine or RoutineScheduler::Start; a routine may co_await another
// routine, which then runs to its end first.
class Routine {
 public:
  struct promise_type {
    detail::RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;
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
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it as part of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

namespace detail {
struct RoutineTask {
  RoutineHandle id = 0;
  std::shared_ptr<Anchor> owner;  // empty: runs until it ends or is stopped
  bool hasOwner = false;
  std::coroutine_handle<Routine::promise_type> root;
  std::coroutine_handle<> current;  // innermost routine to resume
  WaitKind wait = WaitKind::None;
  double until = 0;
  long setFrame = 0;  // every wait lasts at least until the next frame
  std::function<bool()> predicate;
  bool done = false;
  bool stopped = false;
};
// Awaiters are trivially destructible on purpose: g++ 12 destroys temporaries of a co_await
// expression twice, so nothing with a destructor may live in one. Keep co_await operands free of
// temporary strings, shared pointers or std::functions; compute them into locals first.
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};
void SuspendUntil(std::coroutine_handle<Routine::promise_type> h, std::function<bool()> predicate);
template <class F>
struct UntilAwaiter {
  F predicate;
  bool negate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    if (negate) SuspendUntil(h, [p = predicate] { return !p(); });
    else SuspendUntil(h, predicate);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits counted in game time (stand still while the time scale is 0).
detail::WaitAwaiter WaitSeconds(float seconds);
// Waits counted in real time (run on while paused).
detail::WaitAwaiter WaitRealSeconds(float seconds);
detail::WaitAwaiter NextFrame();
detail::WaitAwaiter EndOfFrame();
// The condition is checked once per frame. It may capture pointers and plain values only (see
// above): capture `request.get()`, not the shared pointer.
template <class F>
detail::UntilAwaiter<std::decay_t<F>> WaitUntil(F&& predicate) {
  static_assert(std::is_trivially_destructible_v<std::decay_t<F>>,
                "a wait condition may capture pointers and plain values only");
  return {std::forward<F>(predicate), false};
}
template <class F>
detail::UntilAwaiter<std::decay_t<F>> WaitWhile(F&& predicate) {
  static_assert(std::is_trivially_destructible_v<std::decay_t<F>>,
                "a wait condition may capture pointers and plain values only");
  return {std::forward<F>(predicate), true};
}

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  // Starts now: the routine runs until its first wait before this returns. With an owner, it ends
  // when the owner is destroyed.
  RoutineHandle Start(Routine routine, const Object* owner = nullptr);
  void Stop(RoutineHandle handle);
  void StopOwnedBy(const Object* owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t count() const;

  // Frame steps: resumes routines whose waits are over.
  void ResumeFrame(double gameTime, double realTime);
  void ResumeEndOfFrame();
  void Clear();

 private:
  void Resume(detail::RoutineTask& task);
  void Sweep();
  std::vector<std::unique_ptr<detail::RoutineTask>> tasks_;
  RoutineHandle nextId_ = 0;
  int resuming_ = 0;
};

}  // namespace engine
