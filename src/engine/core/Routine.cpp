/*
 * Runs coroutines as tasks that are resumed from the frame steps. Start wraps a routine in a task
 * and runs it to its first wait; each awaiter records on the task what to wait for, and
 * ResumeFrame or ResumeEndOfFrame resumes it when that is due. Awaited routines share the task of
 * the outer one, whose current handle names the innermost. Stopping or finishing only sets a flag;
 * Sweep frees the coroutine frames and holds off while the resume count is above zero.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct Stamp {
  double game, real;
  long frame;
};
Stamp Now() {
  Engine* e = Engine::TryGet();
  // Without an engine the frame stays 0, so ResumeFrame finds no wait older than the current frame
  // and resumes nothing.
  if (!e) return {0, 0, 0};
  return {e->time().time, e->time().unscaledTime, e->time().frameCount};
}
}  // namespace

// A finished child passes control straight to the routine awaiting it, after making that one
// current so later waits resume the right handle. A finished root marks the task done and returns
// a no-op handle, which brings control back to the scheduler. The frame itself stays allocated for
// its owner to destroy.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    if (p.task) p.task->current = p.continuation;
    return p.continuation;
  }
  if (p.task) p.task->done = true;
  return std::noop_coroutine();
}

// An exception that leaves a routine ends the process; it is not passed on to an awaiting routine.
void Routine::promise_type::unhandled_exception() {
  Log::Error("routine: unhandled exception");
  std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Puts the child on the parent's task and returns its handle, so it starts at once without waiting
// for a frame.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
  auto& child = handle_.promise();
  child.task = parent.promise().task;
  child.continuation = parent;
  if (child.task) {
    child.task->current = handle_;
    child.task->wait = detail::WaitKind::None;
  }
  return handle_;
}

namespace detail {
void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  RoutineTask* task = h.promise().task;
  if (!task) return;
  Stamp now = Now();
  task->current = h;
  task->wait = kind;
  task->predicate = nullptr;
  // The deadline is absolute: WaitSeconds(0.5f) at game time 2.0 gives 2.5. The kinds that don't
  // count seconds ignore it.
  task->until = kind == WaitKind::RealSeconds ? now.real + seconds : now.game + seconds;
  task->setFrame = now.frame;
}

void SuspendUntil(std::coroutine_handle<Routine::promise_type> h, std::function<bool()> predicate) {
  RoutineTask* task = h.promise().task;
  if (!task) return;
  task->current = h;
  task->wait = WaitKind::Until;
  task->predicate = std::move(predicate);
  task->setFrame = Now().frame;
}
}  // namespace detail

detail::WaitAwaiter WaitSeconds(float seconds) { return {detail::WaitKind::GameSeconds, seconds}; }
detail::WaitAwaiter WaitRealSeconds(float seconds) { return {detail::WaitKind::RealSeconds, seconds}; }
detail::WaitAwaiter NextFrame() { return {detail::WaitKind::NextFrame, 0}; }
detail::WaitAwaiter EndOfFrame() { return {detail::WaitKind::EndOfFrame, 0}; }

// A task holds plain coroutine handles that free nothing by themselves, so unfinished frames must
// be destroyed through Clear.
RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Routine routine, const Object* owner) {
  // Ids start at 1, so 0 can stand for a routine that was not started.
  if (!routine.valid()) return 0;
  auto task = std::make_unique<detail::RoutineTask>();
  task->id = ++nextId_;
  if (owner) {
    task->owner = owner->anchor();
    task->hasOwner = true;
  }
  task->root = routine.Release();
  // Must be set before the first resume, because awaiters find the task through the promise.
  task->root.promise().task = task.get();
  task->current = task->root;
  detail::RoutineTask* raw = task.get();
  tasks_.push_back(std::move(task));
  // While the count is above zero, a Stop or Start made by the routine can't make Sweep destroy
  // the frame that is still running.
  ++resuming_;
  Resume(*raw);
  --resuming_;
  // Read before Sweep, which frees the task if the routine has already finished.
  RoutineHandle id = raw->id;
  Sweep();
  return id;
}

void RoutineScheduler::Resume(detail::RoutineTask& task) {
  task.wait = detail::WaitKind::None;
  task.predicate = nullptr;
  task.current.resume();
}

// A routine may stop itself: it is only flagged, runs on to its next suspension, and is freed by
// the outer Sweep.
void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& t : tasks_)
    if (t->id == handle) t->stopped = true;
  Sweep();
}

void RoutineScheduler::StopOwnedBy(const Object* owner) {
  if (!owner) return;
  for (auto& t : tasks_)
    if (t->hasOwner && t->owner.get() == owner->anchor().get()) t->stopped = true;
  Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [&](const auto& t) { return t->id == handle && !t->done && !t->stopped; });
}

size_t RoutineScheduler::count() const {
  return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(),
                                           [](const auto& t) { return !t->done && !t->stopped; }));
}

void RoutineScheduler::ResumeFrame(double gameTime, double realTime) {
  long frame = Now().frame;
  ++resuming_;
  // Indexing with a fresh size check is needed because a resumed routine may start others and
  // reallocate the list.
  for (size_t i = 0; i < tasks_.size(); ++i) {
    detail::RoutineTask& t = *tasks_[i];
    if (t.done || t.stopped) continue;
    if (t.hasOwner && !t.owner->target) {
      t.stopped = true;
      continue;
    }
    // A wait set in frame 10 is first checked in frame 11, even WaitSeconds(0). This also skips
    // routines started during this loop.
    if (frame <= t.setFrame) continue;
    bool ready = false;
    switch (t.wait) {
      case detail::WaitKind::GameSeconds: ready = gameTime >= t.until; break;
      case detail::WaitKind::RealSeconds: ready = realTime >= t.until; break;
      case detail::WaitKind::NextFrame: ready = true; break;
      case detail::WaitKind::Until: ready = !t.predicate || t.predicate(); break;
      default: break;
    }
    if (ready) Resume(t);
  }
  --resuming_;
  Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
  ++resuming_;
  size_t n = tasks_.size();
  // Collecting first means a routine that waits for the end of frame again runs once per call
  // instead of looping. setFrame is not checked, so a wait set earlier in the same frame ends
  // here.
  std::vector<detail::RoutineTask*> ready;
  for (size_t i = 0; i < n; ++i) {
    detail::RoutineTask& t = *tasks_[i];
    if (!t.done && !t.stopped && t.wait == detail::WaitKind::EndOfFrame) ready.push_back(&t);
  }
  for (auto* t : ready) {
    // A routine resumed earlier in this loop may have stopped this one.
    if (t->done || t->stopped) continue;
    if (t->hasOwner && !t->owner->target) {
      t->stopped = true;
      continue;
    }
    Resume(*t);
  }
  --resuming_;
  Sweep();
}

void RoutineScheduler::Sweep() {
  if (resuming_ > 0) return;
  std::vector<std::unique_ptr<detail::RoutineTask>> dead;
  for (auto& t : tasks_)
    if (t->done || t->stopped) dead.push_back(std::move(t));
  std::erase_if(tasks_, [](const auto& t) { return !t; });
  // Destroying a frame can end other routines' owners; do it after the list is consistent.
  for (auto& t : dead)
    if (t->root) t->root.destroy();
}

void RoutineScheduler::Clear() {
  for (auto& t : tasks_) t->stopped = true;
  int saved = resuming_;
  resuming_ = 0;
  Sweep();
  resuming_ = saved;
}

}  // namespace engine
