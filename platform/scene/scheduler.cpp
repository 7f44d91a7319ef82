/*
 * Keeps parked routines and next-frame calls in one list and timed invocations in another, and
 * runs those that are due. Start resumes a routine up to its first wait, whose awaiter comes back
 * through Park to add an entry; a pass retires that entry and resumes the frame, and the next wait
 * appends a new one. While a routine waits, its live entry owns the frame. Ended entries are only
 * marked dead until Compact drops them after a pass, so positions in the list hold while routines
 * run.
 */
#include "platform/scene/scheduler.h"

#include <algorithm>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

namespace platform {

Scheduler::~Scheduler() {
  for (Waiting& w : waiting_) {
    // A dead entry's frame is already destroyed or has passed to a later entry, so destroying it
    // here would free it twice.
    if (!w.dead && w.handle) {
      w.handle.destroy();
    }
  }
}

uint64_t Scheduler::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) {
    return 0;
  }
  const uint64_t id = nextId_++;
  // The promise is filled in before the first resume, because a wait reached during it calls Park,
  // which reads owner and id from here.
  h.promise().scheduler = this;
  h.promise().id = id;
  h.promise().owner = &owner;
  h.resume();
  if (h.done()) {
    h.destroy();
    return 0;
  }
  return id;
}

uint64_t Scheduler::CallNextFrame(Component& owner, void (*call)(Component&)) {
  Waiting w;
  w.owner = &owner;
  w.ownerObject = owner.gameObject().handle();
  w.id = nextId_++;
  // The kind stays NextFrame, and the pass wants wakeFrame < frame: noted in frame 5, the call
  // runs in frame 6.
  w.wakeFrame = world_.frameCount();
  w.wakeTime = world_.time();
  w.call = call;
  NoteIfInactive(w);
  NoteWake(w);
  waiting_.push_back(w);
  return w.id;
}

void Scheduler::Park(Routine::Handle handle, WakeKind kind, double seconds, const std::function<bool()>* until) {
  Waiting w;
  w.handle = handle;
  w.owner = handle.promise().owner;
  w.ownerObject = w.owner->gameObject().handle();
  w.id = handle.promise().id;
  w.kind = kind;
  w.wakeFrame = world_.frameCount();
  w.wakeTime = world_.time() + seconds;
  w.until = until;
  NoteIfInactive(w);
  // An entry is due once wakeFrame < frame. Parked in frame 5 before its end, it stores 4 and
  // wakes at the end of frame 5; parked during that pass, it keeps 5 and wakes in frame 6.
  if (kind == WakeKind::EndOfFrame && !inEndOfFrame_) {
    // This frame's end still counts. Before the first frame (a start hook at launch) there is no
    // frame yet, and the first frame's end is the one meant; 0 - 1 would never come.
    w.wakeFrame = world_.frameCount() == 0 ? 0 : world_.frameCount() - 1;
  }
  if (WakesAtEndOfFrame(w)) {
    ++endOfFrameWaiting_;
  }
  NoteWake(w);
  waiting_.push_back(w);
}

void Scheduler::Stop(uint64_t id) {
  for (Waiting& w : waiting_) {
    if (!w.dead && w.id == id) {
      Kill(w);
    }
  }
}

// The owner pointer may outlive its component, so the object's handle decides and the pointer is
// only tested for null.
bool Scheduler::OwnerAlive(const Component* owner, ObjectHandle object, bool needActive) const {
  GameObject* o = world_.Resolve(object);
  if (o == nullptr || owner == nullptr) {
    return false;
  }
  return !needActive || o->activeInHierarchy();
}

void Scheduler::NoteIfInactive(const Waiting& w) {
  if (!w.owner->gameObject().activeInHierarchy()) {
    mayHoldInactiveOwner_ = true;
  }
}

void Scheduler::StopRoutinesOfInactiveOwners() {
  if (!mayHoldInactiveOwner_) {
    return;
  }
  // Cleared first: a routine's end that deactivates another owner notes it again.
  mayHoldInactiveOwner_ = false;
  for (Waiting& w : waiting_) {
    if (!w.dead && !OwnerAlive(w.owner, w.ownerObject, true)) {
      Kill(w);
    }
  }
}

void Scheduler::StopRoutinesOf(const Component& owner) {
  for (Waiting& w : waiting_) {
    if (!w.dead && w.owner == &owner) {
      Kill(w);
    }
  }
}

void Scheduler::Invoke(Component& owner, const OpInfo& op, double delaySeconds) {
  invocations_.push_back({world_.time() + delaySeconds, nextSeq_++, &owner, owner.gameObject().handle(), &op});
}

void Scheduler::CancelInvokes(const Component& owner) {
  std::erase_if(invocations_, [&](const Invocation& i) { return i.owner == &owner; });
}

void Scheduler::RunDueInvocations() {
  const double now = world_.time();
  // An operation that schedules another with no delay gets a seq at or past this limit, so the
  // loop ends instead of chasing it.
  const uint64_t seqLimit = nextSeq_;
  // Due ones run in order of due time, then of scheduling.
  for (;;) {
    auto best = invocations_.end();
    for (auto it = invocations_.begin(); it != invocations_.end(); ++it) {
      if (it->seq < seqLimit && it->due <= now + kTimeEpsilon &&
          (best == invocations_.end() || it->due < best->due || (it->due == best->due && it->seq < best->seq))) {
        best = it;
      }
    }
    if (best == invocations_.end()) {
      return;
    }
    // Copied and erased before the call, since the operation may add or cancel invocations and so
    // invalidate the iterator.
    const Invocation inv = *best;
    invocations_.erase(best);
    if (!OwnerAlive(inv.owner, inv.ownerObject, false) || inv.owner->type().FindOp(inv.op->name) == nullptr) {
      continue;
    }
    FieldContext ctx;
    ctx.world = &world_;
    inv.op->call(*inv.owner, {}, ctx);
  }
}

void Scheduler::Resume(Waiting& w) {
  w.dead = true;
  dirty_ = true;
  if (w.call != nullptr) {
    w.call(*w.owner);
    return;
  }
  Routine::Handle h = w.handle;
  h.resume();  // may park again, appending a new entry
  if (h.done()) {
    h.destroy();
  }
}

template <class Due>
void Scheduler::ResumeDue(Due due) {
  // Only the routines parked before this pass: one that parks again while resumed waits for the next.
  const size_t n = waiting_.size();
  for (size_t i = 0; i < n; ++i) {
    if (waiting_[i].dead || !due(waiting_[i])) {
      continue;
    }
    // A due routine whose owner is inactive is ended here, not put off.
    if (!OwnerAlive(waiting_[i].owner, waiting_[i].ownerObject, true)) {
      Kill(waiting_[i]);
      continue;
    }
    Waiting w = waiting_[i];  // resuming may grow the vector
    // Retired before it runs, so a Stop from inside the routine passes over this entry and does
    // not destroy a running frame.
    Retire(waiting_[i]);
    Resume(w);
  }
  Compact();
}

void Scheduler::NoteWake(const Waiting& w) {
  if (w.kind == WakeKind::NextFrame) {
    ++nextFrameWaiting_;
  } else if (w.kind == WakeKind::Seconds) {
    earliestWake_ = std::min(earliestWake_, w.wakeTime);
  }
}

void Scheduler::ResumeRoutines() {
  const double now = world_.time();
  const uint64_t frame = world_.frameCount();
  // Found anew from those that keep waiting, and from those parked meanwhile (NoteWake).
  earliestWake_ = kNoWake;
  ResumeDue([this, now, frame](Waiting& w) {
    if (w.kind == WakeKind::NextFrame) {
      return w.wakeFrame < frame;
    }
    if (w.kind != WakeKind::Seconds) {
      return false;
    }
    if (w.wakeFrame < frame && w.wakeTime <= now + kTimeEpsilon) {
      return true;
    }
    // With waits until 2.0 and 3.5 at time 2.0, the first resumes and the second leaves 3.5 here.
    earliestWake_ = std::min(earliestWake_, w.wakeTime);
    return false;
  });
}

void Scheduler::ResumeAtEndOfFrame() {
  inEndOfFrame_ = true;
  const uint64_t frame = world_.frameCount();
  ResumeDue([frame](Waiting& w) {
    if (w.kind == WakeKind::Until) {
      // A missing or empty predicate counts as met; calling an empty std::function would throw.
      return w.until == nullptr || !*w.until || (*w.until)();
    }
    return w.kind == WakeKind::EndOfFrame && w.wakeFrame < frame;
  });
  inEndOfFrame_ = false;
}

void Scheduler::Retire(Waiting& w) {
  w.dead = true;
  dirty_ = true;
  if (WakesAtEndOfFrame(w)) {
    --endOfFrameWaiting_;
  } else if (w.kind == WakeKind::NextFrame) {
    --nextFrameWaiting_;
  }
}

void Scheduler::Kill(Waiting& w) {
  // Retired first, so a destructor run by the frame's end that stops routines finds this entry
  // dead already.
  Retire(w);
  if (w.handle) {
    w.handle.destroy();
  }
}

void Scheduler::Compact() {
  if (dirty_) {
    std::erase_if(waiting_, [](const Waiting& w) { return w.dead; });
    dirty_ = false;
  }
}

// Counts next-frame calls too, and skips dead entries still awaiting Compact.
size_t Scheduler::RoutineCount() const {
  return static_cast<size_t>(std::count_if(waiting_.begin(), waiting_.end(), [](const Waiting& w) { return !w.dead; }));
}

}  // namespace platform
