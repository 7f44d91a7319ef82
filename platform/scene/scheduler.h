#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

namespace platform {

class Component;
class World;
struct OpInfo;

// Timed invocations and resumable routines, owned by the world and run in its frame phases.
//
// Re-entrancy: a routine started or parked while the routine phase runs is looked at from the next
// frame on; an invocation scheduled while invocations run is due at the earliest in the next frame.
// A routine belongs to its starting component and is stopped when that component's object is
// deactivated or destroyed; an invocation survives deactivation and ends only with its component.
class Scheduler {
 public:
  explicit Scheduler(World& world) : world_(world) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs `routine` at once up to its first wait. Returns an id for Stop (0 if it already ended).
  uint64_t Start(Component& owner, Routine routine);
  // Calls `call` on `owner` in the routine phase of the next frame, exactly where a routine started
  // now that waits one frame would resume, and on the same terms: it ends with its owner's object
  // and can be stopped by the id returned. A look refreshed every frame costs no routine frame.
  uint64_t CallNextFrame(Component& owner, void (*call)(Component&));
  void Stop(uint64_t id);
  // Stops every routine whose owner's object is no longer active in the hierarchy.
  void StopRoutinesOfInactiveOwners();
  // An object holding a component that had a routine went inactive: the next sweep must look.
  void NoteOwnerDeactivated() { mayHoldInactiveOwner_ = true; }
  void StopRoutinesOf(const Component& owner);

  void Invoke(Component& owner, const OpInfo& op, double delaySeconds);
  void CancelInvokes(const Component& owner);

  // The phases, run by the world every frame. Inline up to the test of whether there is anything to
  // do: most frames have nothing for any of them. `now` is the world's time.
  void RunInvocations() {
    if (!invocations_.empty()) {
      RunDueInvocations();
    }
  }
  void RunRoutines(double now) {
    if (nextFrameWaiting_ != 0 || earliestWake_ <= now + kTimeEpsilon) {
      ResumeRoutines();
    }
  }
  void RunEndOfFrame() {
    if (endOfFrameWaiting_ != 0) {
      ResumeAtEndOfFrame();
    }
  }

  [[nodiscard]] size_t RoutineCount() const;
  [[nodiscard]] size_t PendingInvocations() const { return invocations_.size(); }

  // Called from the awaiters. `until` belongs to the awaiter, which outlives the wait.
  void Park(Routine::Handle handle, WakeKind kind, double seconds, const std::function<bool()>* until);

 private:
  // Plain data, so that parking, resuming and compacting copy a few words: the game parks a
  // routine per upgrade button every frame.
  struct Waiting {
    Routine::Handle handle;
    Component* owner = nullptr;
    ObjectHandle ownerObject;
    uint64_t id = 0;
    WakeKind kind = WakeKind::NextFrame;
    double wakeTime = 0;
    uint64_t wakeFrame = 0;
    const std::function<bool()>* until = nullptr;
    void (*call)(Component&) = nullptr;  // set instead of `handle` for a next-frame call
    bool dead = false;
  };
  struct Invocation {
    double due = 0;
    uint64_t seq = 0;
    Component* owner = nullptr;
    ObjectHandle ownerObject;
    const OpInfo* op = nullptr;
  };

  // Timers compare with a little slack so that 12 frames of 1/60 s meet a 0.2 s delay.
  static constexpr double kTimeEpsilon = 1e-6;

  void RunDueInvocations();
  void ResumeRoutines();
  void ResumeAtEndOfFrame();
  bool OwnerAlive(const Component* owner, ObjectHandle object, bool needActive) const;
  void NoteIfInactive(const Waiting& w);
  void Resume(Waiting& w);
  void Kill(Waiting& w);
  // Marks a waiting entry as done with, for Compact to drop.
  void Retire(Waiting& w);
  static bool WakesAtEndOfFrame(const Waiting& w) {
    return w.kind == WakeKind::EndOfFrame || w.kind == WakeKind::Until;
  }
  // Counts a new entry into what tells the routine phase whether any may be due.
  void NoteWake(const Waiting& w);
  // Resumes, in parking order, every live routine for which `due` holds.
  template <class Due>
  void ResumeDue(Due due);
  void Compact();

  World& world_;
  std::vector<Waiting> waiting_;
  std::vector<Invocation> invocations_;
  uint64_t nextId_ = 1;
  uint64_t nextSeq_ = 1;
  bool inEndOfFrame_ = false;
  bool dirty_ = false;
  // False while every waiting owner is known to be active, so the sweep after a deactivation can
  // skip the list: pop-ups go by the hundred and none of them owns a routine.
  bool mayHoldInactiveOwner_ = false;
  // Live entries that wake at the end of a frame: most frames have none, and the pass is skipped.
  size_t endOfFrameWaiting_ = 0;
  // The routine phase is skipped too while no live entry waits for the next frame and none
  // waiting for a time is due: at most as late as the earliest such time (an entry that goes
  // leaves it as it was, too early, which costs one look).
  static constexpr double kNoWake = std::numeric_limits<double>::infinity();
  size_t nextFrameWaiting_ = 0;
  double earliestWake_ = kNoWake;
};

}  // namespace platform
