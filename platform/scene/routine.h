#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

class Component;
class Scheduler;

// A resumable routine: a C++20 coroutine that waits on game time, frames and loads. It belongs to
// the component that started it and stops when that component's object is deactivated or
// destroyed. Start one with World::StartRoutine; it runs at once up to its first wait.
//
//   platform::Routine Yugou::Blink() {
//     co_await platform::WaitSeconds(0.5F);
//     ...
//   }
class Routine {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    uint64_t id = 0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // The scheduler destroys the frame once the routine has finished.
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    // Routine frames come from the block pool, as objects and components do: the game starts short
    // routines every frame, and a frame should not cost a heap allocation once the pool is warm.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    Component* owner = nullptr;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) {
        handle_.destroy();
      }
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) {
      handle_.destroy();
    }
  }

  // Hands the coroutine frame over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

enum class WakeKind { Seconds, NextFrame, EndOfFrame, Until };

// The scheduler's side of an awaiter: where a suspended routine goes. `until` (null but for
// WakeKind::Until) is the awaiter's own: an awaiter lives in the routine's frame for as long as the
// routine waits on it, so the scheduler keeps a pointer, not a copy.
void ScheduleRoutine(Routine::Handle handle, WakeKind kind, double seconds, const std::function<bool()>* until);

struct RoutineAwaiter {
  WakeKind kind;
  double seconds = 0;
  std::function<bool()> until;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    ScheduleRoutine(h, kind, seconds, kind == WakeKind::Until ? &until : nullptr);
  }
  void await_resume() const noexcept {}
};

// Resumes once `seconds` of game time have passed, in the routine phase of a later frame (never the
// current one, even for 0 s).
inline RoutineAwaiter WaitSeconds(float seconds) {
  return {WakeKind::Seconds, seconds, {}};
}
// Resumes in the routine phase of the next frame.
inline RoutineAwaiter NextFrame() {
  return {WakeKind::NextFrame, 0, {}};
}
// Resumes in the end-of-frame phase of this frame (of the next one when already there).
inline RoutineAwaiter EndOfFrame() {
  return {WakeKind::EndOfFrame, 0, {}};
}
// Checks `done` at the end of every frame and resumes there once it holds. Give it a predicate that
// owns nothing (capture a pointer to a routine local, not a shared_ptr): GCC 12 destroys the
// captures of a temporary inside a co_await expression once too often.
inline RoutineAwaiter WaitUntilEndOfFrame(std::function<bool()> done) {
  return {WakeKind::Until, 0, std::move(done)};
}

}  // namespace platform
