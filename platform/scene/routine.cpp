/*
 * Recycles coroutine frames through per-thread free lists, one for each 64-byte size class, and
 * passes suspended routines on to the scheduler named in their promise.
 */
#include "platform/scene/routine.h"

#include <new>
#include <vector>

#include "platform/scene/scheduler.h"

namespace platform {

namespace {
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 16;  // frames up to 1 KiB are pooled

struct FramePool {
  std::vector<void*> free[kClasses];
  ~FramePool() {
    for (auto& list : free) {
      for (void* p : list) {
        ::operator delete(p);
      }
    }
  }
};

FramePool& Pool() {
  thread_local FramePool pool;
  return pool;
}

std::size_t ClassOf(std::size_t size) {
  // Rounds up to whole classes: 64 bytes give class 0, 65 give 1, 1024 give 15, and 1025 give 16,
  // which is past the pool.
  return (size + kClassBytes - 1) / kClassBytes - 1;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    return ::operator new(size);
  }
  auto& list = Pool().free[c];
  if (!list.empty()) {
    void* p = list.back();
    list.pop_back();
    return p;
  }
  // Takes the full class size rather than `size`, so the block can later serve a larger frame of
  // the same class.
  return ::operator new((c + 1) * kClassBytes);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    ::operator delete(p);
    return;
  }
  Pool().free[c].push_back(p);
}

void ScheduleRoutine(Routine::Handle handle, WakeKind kind, double seconds, std::function<bool()> until) {
  handle.promise().scheduler->Park(handle, kind, seconds, std::move(until));
}

}  // namespace platform
