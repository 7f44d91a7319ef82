/*
 * Takes coroutine frames from the block pool and passes each suspended routine to the scheduler
 * its promise names.
 */
#include "platform/scene/routine.h"

#include <new>

#include "platform/core/block_pool.h"
#include "platform/scene/scheduler.h"

namespace platform {

void* Routine::promise_type::operator new(std::size_t size) {
  return TakeBlock(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
  GiveBlock(p, size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}

// The promise must already name its scheduler; Scheduler::Start sets it before the first resume.
void ScheduleRoutine(Routine::Handle handle, WakeKind kind, double seconds, const std::function<bool()>* until) {
  handle.promise().scheduler->Park(handle, kind, seconds, until);
}

}  // namespace platform
