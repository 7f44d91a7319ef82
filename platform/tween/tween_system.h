#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/tween/punch_wave_memo.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_callback.h"
#include "platform/tween/tween_curves.h"
#include "platform/tween/tween_handle.h"

namespace platform {

class GameObject;

// Every tween of one world. It runs in the tweens phase of the frame and is the world's
// `TweenSystem` service; the constructor registers it as both. Create it after the world and keep it
// alive as long as the world runs frames.
//
// Timing: a tween takes its start value when it is created and advances by one frame (1/60 s) in
// every tweens phase from the frame it was created in; one created by an action during the tweens
// phase first advances in the next frame. A tween of duration 0 applies its end value on the spot and
// runs its actions in the next tweens phase without touching the target again.
//
// Order: tweens update in creation order, so when several drive the same target the newest one wins
// the frame.
//
// Re-entrancy: actions may create and kill tweens (their own included) and destroy objects. A tween
// whose target is destroyed ends silently, without its completion action.
//
// Storage: a pool of plain records with a free list; slots, the update order and the actions are
// reused, so the steady state allocates nothing (actions whose captures fit TweenCallback inline).
//
// Late application: a punch that plays once, with no actions, on a target that has no children, no
// place watch and no other late motion, rests out of the update order: each step counts its frame
// by the step clock, without visiting it, and it is applied only when someone next reads its
// target's rotation or whole transform, or sets its rotation (see DeferredMotion): the catches on a
// full hook shake for ten seconds each, and nothing looks at them in between. Whatever looks sees
// exactly the value the last frame gave; during a step, a punch whose turn has not come yet still
// shows the frame before. A newer tween of the same target that turns it brings the punch up first,
// so creation order holds; one that moves or scales it does not touch what the punch changes. The
// punch is called back to its place in the order on the frame it ends, so that its last frame is
// applied as it happens, on every frame its target is watched (a watch set by an action during the
// step counts from that step, as it would have), and for good the moment another condition ends.
class TweenSystem : public WorldSystem {
 public:
  explicit TweenSystem(World& world);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // Moves the target to a world-space point.
  Tween Move(GameObject& target, Vec3 to, float duration);
  // Exactly Kill(previous) followed by Move(target, to, duration), handle included. A move made anew
  // every frame (the hook's line end) has its record taken over in place when nothing could tell the
  // two apart: the previous move is the newest tween, on the same target, plain, and no step is under
  // way.
  Tween RestartMove(TweenHandle previous, GameObject& target, Vec3 to, float duration);
  // Moves the target's local position.
  Tween LocalMove(GameObject& target, Vec3 to, float duration);
  // Moves one axis of the local position; the other two stay free for other tweens and code.
  Tween LocalMoveX(GameObject& target, float to, float duration) { return LocalMoveAxis(target, 0, to, duration); }
  Tween LocalMoveY(GameObject& target, float to, float duration) { return LocalMoveAxis(target, 1, to, duration); }
  Tween LocalMoveZ(GameObject& target, float to, float duration) { return LocalMoveAxis(target, 2, to, duration); }
  // Scales the local scale to `to`, or to `uniform` on all three axes.
  Tween Scale(GameObject& target, Vec3 to, float duration);
  Tween Scale(GameObject& target, float uniform, float duration) {
    return Scale(target, Vec3{uniform, uniform, uniform}, duration);
  }
  // Shakes the local Euler angles around where they are now by up to `punch` degrees and brings them
  // back exactly (see PunchWave for the curve).
  Tween PunchRotation(GameObject& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

  void SetEase(TweenHandle handle, Ease ease);
  void SetLoops(TweenHandle handle, int loops, LoopType type);
  void SetOnUpdate(TweenHandle handle, TweenCallback action);
  void SetOnComplete(TweenHandle handle, TweenCallback action);
  // Stops a tween where it is; its completion action does not run.
  void Kill(TweenHandle handle);
  // Kills every tween that drives `target`; answers how many there were.
  int KillTweensOf(const GameObject& target);

  [[nodiscard]] bool IsActive(TweenHandle handle) const;
  [[nodiscard]] size_t activeCount() const { return liveCount_; }

  void Step(World& world) override;
  void OnObjectDestroyed(GameObject& object) override;

 private:
  enum class Kind : uint8_t { Move, LocalMove, LocalAxis, Scale, Punch };

  // The hot part of a tween; actions live in parallel arrays so the update loop stays on this.
  struct Record {
    GameObject* target = nullptr;
    Vec3 from;
    Vec3 to;  // for a punch: the punch vector
    float duration = 0;
    float elapsed = 0;  // within the current run
    int32_t loops = 1;  // -1: for ever
    int32_t run = 0;    // index of the current run
    uint32_t generation = 1;
    uint32_t nextFree = 0;
    float elasticity = 1;
    uint32_t steps = 0;  // frames advanced so far, over all runs
    uint16_t waveProfile = PunchWaveMemo::kNoProfile;
    int16_t vibrato = 10;
    Kind kind = Kind::Move;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    uint8_t axis = 0;
    bool live = false;
    bool done = false;
    bool hasUpdate = false;
    bool hasComplete = false;
    bool parked = false;  // applied late, through parked_[index]
    bool called = false;  // in called_, its turn in this step still to come
    uint64_t serial = 0;  // creation number: the update order
    // While parked: the last step whose frame `steps` and `elapsed` count, and the frames the target
    // shows.
    uint64_t countedStep = 0;
    uint32_t shownSteps = 0;
    uint32_t restingAt = UINT32_MAX;  // place in resting_ while out of the order
  };
  // A resting punch as its target sees it: owed whenever the step clock has moved on since it was
  // last applied. During a step the clock has moved on before the punch's turn; a look then shows
  // the frame before and leaves the frame owed.
  class ParkedMotion final : public DeferredMotion {
   public:
    // Only a punch is parked: it turns its target and moves nothing else.
    ParkedMotion(TweenSystem& system, uint32_t index) : DeferredMotion(kRotation), system_(system), index_(index) {}
    void Park() { Follow(&system_.stepClock_); }
    void Unpark() { Follow(nullptr); }
    void CatchUp() override;
    void KeepUp() override;

   private:
    TweenSystem& system_;
    uint32_t index_;
  };
  struct OrderEntry {
    uint32_t index;
    uint32_t generation;
  };
  // A tween out of the update order: resting, or back to every frame and waiting for its turn.
  struct Resting {
    GameObject* target;
    uint64_t dueStep;  // the step in which it must have its turn: the one that ends its run
    uint32_t index;
  };
  // A tween called back to its place in the order for this step.
  struct Called {
    uint32_t index;
    uint32_t generation;
    uint64_t serial;
  };

  Tween LocalMoveAxis(GameObject& target, uint8_t axis, float to, float duration);
  // Whether the tween may be applied late from now on (see the class comment), the end of its run
  // aside.
  [[nodiscard]] static bool MayPark(const Record& r);
  // The step that ends the run of a tween that has just counted a frame, by the shared frame times;
  // 0 when its time is not theirs or its run ends beyond them.
  uint64_t EndingStep(const Record& r);
  // Takes the tween out of the order to rest until `dueStep`; it has just been applied.
  void Park(uint32_t index, uint64_t dueStep);
  // Back to every frame; `bringUp`: the target first takes the value of the last frame.
  void Unpark(uint32_t index, bool bringUp);
  // Back to every frame from its next turn, which may still come in the step under way.
  void Wake(uint32_t index);
  // A resting tween takes on the frames the clock has counted for it by now.
  void Settle(Record& r);
  // Shows on the target the frame the clock has counted by now.
  void BringUp(uint32_t index);
  // Whether the tween's turn in the step under way has come and gone (always, between steps).
  [[nodiscard]] bool TurnTaken(const Record& r) const { return r.serial < turnSerial_; }
  void RemoveResting(uint32_t index);
  void SetDue(uint32_t index, uint64_t step);
  // The resting tweens that need their turn in this step, by creation: at its start, and again after
  // every action, which may have watched a target.
  void CallResting();
  void CallRestingAgain() {
    if (!resting_.empty()) {
      CallResting();
    }
  }
  void Call(uint32_t index);
  // Visits the called tweens made before `serial` in their turn.
  void VisitCalledBefore(uint64_t serial);
  // The called tweens that stay every frame go back to their places in the order.
  void ReturnCalled();
  // KillTweensOf for a target that has tweens, at this place in the world.
  int KillListedTweensOf(const GameObject& target, uint32_t slot);
  // Whether the update order may still hold a live tween of the target at this place. Between walks
  // a live tween is listed once, in the order or resting out of it; during a walk, entries already
  // passed may still name tweens that have since come to rest.
  [[nodiscard]] bool MayBeInOrder(uint32_t slot, bool listedOnce) const {
    const TargetCounts& c = onSlot_[slot];
    return listedOnce ? c.tweens > c.resting : c.tweens > 0;
  }
  // Frees the tweens of `target` that rest out of the order and were made before `serial`, oldest
  // first; answers how many.
  int KillRestingOf(const GameObject& target, uint64_t serial);
  // One tween's turn in a step; answers whether it stays in the order.
  bool Visit(OrderEntry entry);
  // The turn of a tween that ends its run, runs an action, rests or may rest.
  bool VisitInFull(OrderEntry entry);
  // The record of the tween behind a setter, back to every frame: a change must not reach frames
  // that were already counted.
  Record* FindForChange(TweenHandle handle);
  Tween Create(GameObject& target, Kind kind, Vec3 from, Vec3 to, float duration, uint8_t axis = 0);
  // Whether `r`, named by `handle`, may be taken over by a fresh move of `target`: it would get the
  // same slot, generation and place in the update order, and it carries nothing a fresh one lacks.
  [[nodiscard]] bool MayRestartInPlace(TweenHandle handle, const Record& r, const GameObject& target,
                                       float duration) const;
  Record* Find(TweenHandle handle);
  [[nodiscard]] const Record* Find(TweenHandle handle) const;
  // `frame`: the steps taken before this one (a punch's wave is remembered by it).
  void Apply(const Record& r, float progress, uint32_t frame);
  void ApplyEnd(const Record& r);
  // Brings up a resting punch of `target` before a punch sets its whole rotation, which that punch's
  // value would not outlive (see BringUp).
  void CatchUpBeforeTurning(const GameObject& target);
  // World-to-local for a world-space move. Icons flying under the camera share one parent, so the
  // inverse of the last parent matrix seen is kept and reused while that matrix is unchanged.
  const Affine& ParentInverse(const GameObject& parent);
  // ParentInverse once the bits of `m` differ from those kept: equal values (a -0 for a 0) still
  // keep the inverse.
  [[gnu::noinline]] const Affine& ParentInverseOfChanged(const Affine& m);
  void Free(uint32_t index);
  // Drops the entries of freed tweens from the update order once they are many.
  void CompactIfSparse();
  void RunUpdateAction(OrderEntry entry);

  World& world_;
  std::vector<Record> records_;
  std::vector<TweenCallback> onUpdate_;
  std::vector<TweenCallback> onComplete_;
  std::vector<OrderEntry> order_;                      // creation order; entries of freed slots are dropped lazily
  std::vector<std::unique_ptr<ParkedMotion>> parked_;  // by record; a target keeps the address
  std::vector<Resting> resting_;                       // unordered
  std::vector<Called> called_;                         // by creation, for the step under way
  size_t nextCalled_ = 0;
  uint64_t nextCalledSerial_ = UINT64_MAX;  // of called_[nextCalled_]; none left: the largest
  std::vector<Called> returning_;           // called and visited, to go back into the order
  std::vector<OrderEntry> spareOrder_;
  // elapsedAfter_[k]: a run's elapsed time after k frames, added up just as a tween adds it.
  std::vector<float> elapsedAfter_{0.0F};
  uint64_t nextDueStep_ = UINT64_MAX;  // no resting tween is due before
  uint64_t stepClock_ = 0;             // steps begun
  uint64_t turnSerial_ = UINT64_MAX;   // the tween whose turn it is; between steps, past all
  uint64_t nextSerial_ = 1;
  // The target of CatchUpBeforeTurning while it runs.
  const GameObject* rotationWrittenOver_ = nullptr;
  PunchWaveMemo waves_;
  Affine cachedParent_;
  Affine cachedInverse_;
  bool cacheValid_ = false;
  uint32_t freeHead_ = UINT32_MAX;
  size_t liveCount_ = 0;
  // The live tweens of a target, and those of them resting out of the order.
  struct TargetCounts {
    uint32_t tweens = 0;
    uint32_t resting = 0;
  };
  std::vector<TargetCounts> onSlot_;  // by the target's place in the world
  int orderWalks_ = 0;  // walks of `order_` under way (a step, a kill of a target's tweens); they may nest
};

}  // namespace platform
