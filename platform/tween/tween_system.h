#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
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
class TweenSystem : public WorldSystem {
 public:
  explicit TweenSystem(World& world);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // Moves the target to a world-space point.
  Tween Move(GameObject& target, Vec3 to, float duration);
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
  };
  struct OrderEntry {
    uint32_t index;
    uint32_t generation;
  };

  Tween LocalMoveAxis(GameObject& target, uint8_t axis, float to, float duration);
  Tween Create(GameObject& target, Kind kind, Vec3 from, Vec3 to, float duration, uint8_t axis = 0);
  Record* Find(TweenHandle handle);
  [[nodiscard]] const Record* Find(TweenHandle handle) const;
  void Apply(const Record& r, float progress);
  void ApplyEnd(const Record& r);
  // World-to-local for a world-space move. Icons flying under the camera share one parent, so the
  // inverse of the last parent matrix seen is kept and reused while that matrix is unchanged.
  const Affine& ParentInverse(const GameObject& parent);
  void Free(uint32_t index);
  void Compact();
  void RunUpdateAction(OrderEntry entry);

  World& world_;
  std::vector<Record> records_;
  std::vector<TweenCallback> onUpdate_;
  std::vector<TweenCallback> onComplete_;
  std::vector<OrderEntry> order_;  // creation order; entries of freed slots are dropped lazily
  PunchWaveMemo waves_;
  Affine cachedParent_;
  Affine cachedInverse_;
  bool cacheValid_ = false;
  uint32_t freeHead_ = UINT32_MAX;
  size_t liveCount_ = 0;
  bool stepping_ = false;
};

}  // namespace platform
