#include "platform/tween/tween_system.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/scene/game_object.h"

namespace platform {

namespace {
constexpr uint32_t kNoSlot = UINT32_MAX;
// Frame steps are added up in floats; a run counts as finished this close to its end, so that a
// 0.3 s tween takes 18 frames and not 19.
constexpr float kTimeEpsilon = 1e-4F;
constexpr uint64_t kNoSerial = UINT64_MAX;
// A punch longer than this many frames is applied every frame (a minute at 60 frames a second).
constexpr size_t kMaxRestingFrames = 3600;

// Returns b itself at the end, because a + (b - a) can round to a neighbouring float.
float Lerp(float a, float b, float e) {
  return e >= 1.0F ? b : a + (b - a) * e;
}
Vec3 Lerp(Vec3 a, Vec3 b, float e) {
  return e >= 1.0F ? b : Vec3{Lerp(a.x, b.x, e), Lerp(a.y, b.y, e), Lerp(a.z, b.z, e)};
}

// The same entries bit for bit, a row's two words at a time: read where the matrices are, without
// copying them whole first.
inline bool SameBits(const Affine& a, const Affine& b) {
  using Row = std::array<uint64_t, 2>;
  uint64_t differ = 0;
  for (int row = 0; row < 3; ++row) {
    const auto ra = std::bit_cast<Row>(a.m[row]);
    const auto rb = std::bit_cast<Row>(b.m[row]);
    differ |= (ra[0] ^ rb[0]) | (ra[1] ^ rb[1]);
  }
  return differ == 0;
}

// Equal entry by entry. The matrix nearly always matches, so the bits are compared first: the same
// bits give the same inverse even where a float comparison would not call them equal (a NaN); only
// where they differ (a -0 against a 0) are the values compared.
bool SameMatrix(const Affine& a, const Affine& b) {
  if (SameBits(a, b)) {
    return true;
  }
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 4; ++col) {
      if (a.m[row][col] != b.m[row][col]) {
        return false;
      }
    }
  }
  return true;
}

float& Axis(Vec3& v, uint8_t axis) {
  return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
float Axis(const Vec3& v, uint8_t axis) {
  return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
}  // namespace

TweenSystem::TweenSystem(World& world) : world_(world) {
  world.SetService<TweenSystem>(this);
  world.AddSystem(SystemPhase::Tweens, this);
}

TweenSystem::~TweenSystem() {
  // The targets outlive the tweens: they keep the value of the last frame.
  for (uint32_t i = 0; i < records_.size(); ++i) {
    Record& r = records_[i];
    if (r.live && r.parked) {
      Unpark(i, !r.target->destroyed());
    }
  }
  if (world_.Service<TweenSystem>() == this) {
    world_.SetService<TweenSystem>(nullptr);
  }
}

Tween TweenSystem::Move(GameObject& target, Vec3 to, float duration) {
  return Create(target, Kind::Move, target.position(), to, duration);
}

// Inline, and ahead of its one caller: the line end asks it every frame of a dive.
inline bool TweenSystem::MayRestartInPlace(TweenHandle /*handle*/, const Record& r, const GameObject& target,
                                           float duration) const {
  // A fresh tween goes behind every other, so the old move must be the last one made, and so the last
  // entry of the order (a move never rests out of it). During a step a fresh tween waits for the
  // next frame: the walk must not meet it where the old one stood.
  const bool newest = r.serial + 1 == nextSerial_ && orderWalks_ == 0;
  // The freed slot heads the free list and is the one Create takes; what Free resets must already be
  // unset. Any other duration takes Create's own path (a jump, a log line).
  return newest && r.kind == Kind::Move && r.target == &target && !r.hasUpdate && !r.hasComplete && !r.parked &&
         !target.destroyed() && duration > 0.0F;
}

Tween TweenSystem::RestartMove(TweenHandle previous, GameObject& target, Vec3 to, float duration) {
  Record* r = Find(previous);
  if (r == nullptr || !MayRestartInPlace(previous, *r, target, duration)) {
    Kill(previous);
    return Move(target, to, duration);
  }
  // What Free and then Create would leave: the next generation in the same slot, at the end of the
  // order, with a record fresh from the start value read now.
  const Vec3 from = target.position();
  const uint32_t generation = r->generation + 1 == 0 ? 1 : r->generation + 1;
  *r = Record{};
  r->generation = generation;
  r->serial = nextSerial_++;
  r->target = &target;
  r->kind = Kind::Move;
  r->from = from;
  r->to = to;
  r->duration = duration;
  r->live = true;
  order_.back().generation = generation;
  return {this, {previous.index, generation}};
}

Tween TweenSystem::LocalMove(GameObject& target, Vec3 to, float duration) {
  return Create(target, Kind::LocalMove, target.localPosition(), to, duration);
}

// The two ends can differ in the chosen axis alone, and Apply reads no other axis from them.
Tween TweenSystem::LocalMoveAxis(GameObject& target, uint8_t axis, float to, float duration) {
  Vec3 from = target.localPosition();
  Vec3 end = from;
  Axis(end, axis) = to;
  return Create(target, Kind::LocalAxis, from, end, duration, axis);
}

Tween TweenSystem::Scale(GameObject& target, Vec3 to, float duration) {
  return Create(target, Kind::Scale, target.localScale(), to, duration);
}

Tween TweenSystem::PunchRotation(GameObject& target, Vec3 punch, float duration, int vibrato, float elasticity) {
  const Tween t = Create(target, Kind::Punch, target.localEulerAngles(), punch, duration);
  if (Record* r = Find(t.handle())) {
    // Clamped before narrowing to int16_t, so 5000 becomes 1000 and -3 becomes 1.
    r->vibrato = static_cast<int16_t>(std::clamp(vibrato, 1, 1000));
    r->elasticity = std::clamp(elasticity, 0.0F, 1.0F);
    r->waveProfile = waves_.Profile(r->duration, r->ease, r->vibrato, r->elasticity);
  }
  return t;
}

Tween TweenSystem::Create(GameObject& target, Kind kind, Vec3 from, Vec3 to, float duration, uint8_t axis) {
  if (target.destroyed()) {
    world_.log().EngineError("tween on destroyed object '" + target.name() + "' ignored");
    return {};
  }
  uint32_t index = freeHead_;
  if (index != kNoSlot) {
    freeHead_ = records_[index].nextFree;
  } else {
    index = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
    onUpdate_.emplace_back();
    onComplete_.emplace_back();
    parked_.push_back(std::make_unique<ParkedMotion>(*this, index));
  }
  Record& r = records_[index];
  const uint32_t generation = r.generation;
  r = Record{};
  r.generation = generation;
  r.serial = nextSerial_++;
  r.target = &target;
  r.kind = kind;
  r.from = from;
  r.to = to;
  r.axis = axis;
  r.live = true;
  ++liveCount_;
  const uint32_t slot = target.handle().index;
  if (slot >= onSlot_.size()) {
    onSlot_.resize(slot + 1);
  }
  ++onSlot_[slot].tweens;
  order_.push_back({index, generation});
  if (duration > 0.0F) {
    r.duration = duration;
  } else {
    if (duration != 0.0F) {  // negative or not a number
      world_.log().EngineError("tween on '" + target.name() + "': duration " + std::to_string(duration) +
                               " taken as 0");
    }
    // Lands on the end value now; its actions run in the next tweens phase. The end of a punch is
    // its start whatever its settings, so they may still be set afterwards.
    r.done = true;
    ApplyEnd(r);
  }
  return {this, {index, generation}};
}

// The result points into records_ and holds only until the pool next grows, so don't keep it
// across a Create or an action.
TweenSystem::Record* TweenSystem::Find(TweenHandle handle) {
  if (handle.generation == 0 || handle.index >= records_.size()) {
    return nullptr;
  }
  Record& r = records_[handle.index];
  return r.live && r.generation == handle.generation ? &r : nullptr;
}

const TweenSystem::Record* TweenSystem::Find(TweenHandle handle) const {
  return const_cast<TweenSystem*>(this)->Find(handle);
}

bool TweenSystem::IsActive(TweenHandle handle) const {
  return Find(handle) != nullptr;
}

TweenSystem::Record* TweenSystem::FindForChange(TweenHandle handle) {
  Record* r = Find(handle);
  if (r != nullptr && r->parked) {
    Wake(handle.index);
  }
  return r;
}

void TweenSystem::SetEase(TweenHandle handle, Ease ease) {
  if (Record* r = FindForChange(handle)) {
    r->ease = ease;
    if (r->kind == Kind::Punch) {
      r->waveProfile = waves_.Profile(r->duration, r->ease, r->vibrato, r->elasticity);
    }
  }
}

void TweenSystem::SetLoops(TweenHandle handle, int loops, LoopType type) {
  Record* r = FindForChange(handle);
  if (r == nullptr) {
    return;
  }
  r->loops = loops == 0 ? 1 : std::max(loops, -1);
  r->loopType = type;
  if (r->done && r->duration == 0.0F) {
    // Every run of a zero-length tween is over at once; land where the last run ends.
    r->run = r->loops > 0 ? r->loops - 1 : 0;
    ApplyEnd(*r);
  }
}

void TweenSystem::SetOnUpdate(TweenHandle handle, TweenCallback action) {
  if (Record* r = FindForChange(handle)) {
    r->hasUpdate = static_cast<bool>(action);
    onUpdate_[handle.index] = std::move(action);
  }
}

void TweenSystem::SetOnComplete(TweenHandle handle, TweenCallback action) {
  if (Record* r = FindForChange(handle)) {
    r->hasComplete = static_cast<bool>(action);
    onComplete_[handle.index] = std::move(action);
  }
}

void TweenSystem::Kill(TweenHandle handle) {
  if (Find(handle) != nullptr) {
    Free(handle.index);
    CompactIfSparse();
  }
}

int TweenSystem::KillTweensOf(const GameObject& target) {
  // Most objects that go (the sea's fish at the end of a dive) were never tweened.
  const uint32_t slot = target.handle().index;
  if (slot >= onSlot_.size() || onSlot_[slot].tweens == 0) {
    return 0;
  }
  return KillListedTweensOf(target, slot);
}

int TweenSystem::KillListedTweensOf(const GameObject& target, uint32_t slot) {
  int killed = 0;
  const bool listedOnce = orderWalks_ == 0;
  // The order list is walked, up to the target's last tween in it, and only then compacted:
  // dropping entries in the middle of the walk would move a later tween of the target behind it.
  // The catches that go at the end of a dive rest out of it and are not looked for there.
  ++orderWalks_;
  // NOLINTNEXTLINE(modernize-loop-convert): by index, so that a kill may add to the list
  for (size_t i = 0; i < order_.size() && MayBeInOrder(slot, listedOnce); ++i) {
    const OrderEntry e = order_[i];
    const Record& r = records_[e.index];
    if (r.live && r.generation == e.generation && r.target == &target) {
      killed += KillRestingOf(target, r.serial);
      Free(e.index);
      ++killed;
    }
  }
  killed += KillRestingOf(target, kNoSerial);
  --orderWalks_;
  CompactIfSparse();
  return killed;
}

int TweenSystem::KillRestingOf(const GameObject& target, uint64_t serial) {
  int killed = 0;
  const uint32_t slot = target.handle().index;
  while (onSlot_[slot].resting > 0) {
    uint32_t oldest = kNoSlot;
    uint64_t oldestSerial = serial;
    for (const Resting& s : resting_) {
      if (s.target == &target && records_[s.index].serial < oldestSerial) {
        oldest = s.index;
        oldestSerial = records_[s.index].serial;
      }
    }
    if (oldest == kNoSlot) {
      return killed;
    }
    Free(oldest);
    ++killed;
  }
  return killed;
}

void TweenSystem::OnObjectDestroyed(GameObject& object) {
  const uint32_t slot = object.handle().index;
  if (slot < onSlot_.size() && onSlot_[slot].tweens > 0) {
    KillListedTweensOf(object, slot);
  }
}

void TweenSystem::Free(uint32_t index) {
  Record& r = records_[index];
  if (r.parked) {
    // Killed where it is: what the last frame gave, unless the target is being destroyed.
    Unpark(index, !r.target->destroyed());
  }
  if (r.restingAt != kNoSlot) {
    RemoveResting(index);
  }
  --onSlot_[r.target->handle().index].tweens;
  r.live = false;
  r.target = nullptr;
  r.hasUpdate = false;
  r.hasComplete = false;
  r.generation = r.generation + 1 == 0 ? 1 : r.generation + 1;
  r.nextFree = freeHead_;
  freeHead_ = index;
  onUpdate_[index].Reset();
  onComplete_[index].Reset();
  --liveCount_;
}

void TweenSystem::CompactIfSparse() {
  // A dead entry costs a step one look; dropping them costs a pass over all. Waiting until the dead
  // outnumber the live keeps both small: a tween killed and made anew every frame (the line end)
  // would otherwise have the whole list rewritten every frame. Never while the list is being walked:
  // the walk compacts when it is done.
  if (orderWalks_ > 0 || order_.size() <= 2 * liveCount_ + 64) {
    return;
  }
  std::erase_if(order_, [this](const OrderEntry& e) {
    const Record& r = records_[e.index];
    return !r.live || r.generation != e.generation;
  });
}

inline bool TweenSystem::MayPark(const Record& r) {
  const GameObject& target = *r.target;
  return r.kind == Kind::Punch && !r.done && r.loops == 1 && !r.hasUpdate && !r.hasComplete &&
         target.children().empty() && !target.placeWatched() && target.deferredMotion() == nullptr;
}

uint64_t TweenSystem::EndingStep(const Record& r) {
  const auto dt = static_cast<float>(World::kFrameSeconds);
  const float end = r.duration - kTimeEpsilon;
  while ((elapsedAfter_.size() <= r.steps + 1 || elapsedAfter_.back() < end) &&
         elapsedAfter_.size() < kMaxRestingFrames) {
    elapsedAfter_.push_back(elapsedAfter_.back() + dt);
  }
  if (r.steps >= elapsedAfter_.size() ||
      std::bit_cast<uint32_t>(elapsedAfter_[r.steps]) != std::bit_cast<uint32_t>(r.elapsed)) {
    return 0;
  }
  // The times only grow, so the first frame that reaches the end is found by halves.
  const auto last = std::lower_bound(elapsedAfter_.begin() + r.steps + 1, elapsedAfter_.end(), end);
  if (last == elapsedAfter_.end()) {
    return 0;
  }
  return stepClock_ + static_cast<uint64_t>(last - elapsedAfter_.begin() - r.steps);
}

void TweenSystem::Park(uint32_t index, uint64_t dueStep) {
  Record& r = records_[index];
  ParkedMotion& motion = *parked_[index];
  // Up to date as of this step, whose value was just applied.
  motion.Park();
  r.parked = true;
  r.countedStep = stepClock_;
  r.shownSteps = r.steps;
  r.target->SetDeferredMotion(&motion);
  if (r.restingAt == kNoSlot) {
    r.restingAt = static_cast<uint32_t>(resting_.size());
    resting_.push_back({r.target, dueStep, index});
    ++onSlot_[r.target->handle().index].resting;
  }
  SetDue(index, dueStep);
}

void TweenSystem::Unpark(uint32_t index, bool bringUp) {
  Record& r = records_[index];
  ParkedMotion& motion = *parked_[index];
  if (bringUp) {
    motion.CatchUp();
  }
  Settle(r);
  motion.Unpark();
  r.parked = false;
  if (r.target->deferredMotion() == &motion) {
    r.target->SetDeferredMotion(nullptr);
  }
}

void TweenSystem::Wake(uint32_t index) {
  Unpark(index, true);
  Record& r = records_[index];
  if (!TurnTaken(r)) {
    Call(index);
  } else {
    SetDue(index, stepClock_ + 1);
  }
}

void TweenSystem::Settle(Record& r) {
  const uint64_t reached = TurnTaken(r) ? stepClock_ : stepClock_ - 1;
  if (reached > r.countedStep) {
    r.steps += static_cast<uint32_t>(reached - r.countedStep);
    r.elapsed = elapsedAfter_[r.steps];
    r.countedStep = reached;
  }
}

void TweenSystem::BringUp(uint32_t index) {
  Record& r = records_[index];
  Settle(r);
  if (r.shownSteps != r.steps) {
    r.shownSteps = r.steps;
    // Another punch about to set the whole rotation would write over this value unread (the
    // settlement spins every catch still shaking from the dive); with a place watch, the watcher
    // must still hear the change this value makes.
    if (r.target == rotationWrittenOver_ && !r.target->placeWatched()) {
      return;
    }
    // The value the last counted step would have applied: the same progress, the frame before its
    // count.
    Apply(r, r.elapsed / r.duration, r.steps - 1);
  }
}

void TweenSystem::RemoveResting(uint32_t index) {
  const uint32_t at = records_[index].restingAt;
  records_[index].restingAt = kNoSlot;
  --onSlot_[records_[index].target->handle().index].resting;
  if (at + 1 != resting_.size()) {
    resting_[at] = resting_.back();
    records_[resting_[at].index].restingAt = at;
  }
  resting_.pop_back();
}

void TweenSystem::CallResting() {
  if (nextDueStep_ <= stepClock_) {
    nextDueStep_ = kNoSerial;
    for (const Resting& s : resting_) {
      if (s.dueStep > stepClock_) {
        nextDueStep_ = std::min(nextDueStep_, s.dueStep);
      } else if (!TurnTaken(records_[s.index])) {
        Call(s.index);
      }
    }
  }
  for (const Resting& s : resting_) {
    if (s.target->placeWatched() && !TurnTaken(records_[s.index])) {
      Call(s.index);
    }
  }
}

void TweenSystem::SetDue(uint32_t index, uint64_t step) {
  resting_[records_[index].restingAt].dueStep = step;
  nextDueStep_ = std::min(nextDueStep_, step);
}

void TweenSystem::Call(uint32_t index) {
  Record& r = records_[index];
  if (r.called) {
    return;
  }
  r.called = true;
  const Called c{index, r.generation, r.serial};
  const auto at = std::upper_bound(called_.begin() + static_cast<std::ptrdiff_t>(nextCalled_), called_.end(), c,
                                   [](const Called& a, const Called& b) { return a.serial < b.serial; });
  called_.insert(at, c);
  nextCalledSerial_ = called_[nextCalled_].serial;
}

void TweenSystem::VisitCalledBefore(uint64_t serial) {
  while (nextCalled_ < called_.size() && called_[nextCalled_].serial < serial) {
    const Called c = called_[nextCalled_++];
    Record& r = records_[c.index];
    if (r.live && r.generation == c.generation) {
      r.called = false;
      if (Visit({c.index, c.generation})) {
        returning_.push_back(c);
      }
    }
  }
  nextCalledSerial_ = nextCalled_ < called_.size() ? called_[nextCalled_].serial : kNoSerial;
}

void TweenSystem::ReturnCalled() {
  called_.clear();
  nextCalled_ = 0;
  if (returning_.empty()) {
    return;
  }
  // Merged by creation into the order, whose freed entries go on the way.
  spareOrder_.clear();
  size_t k = 0;
  auto stillBack = [this](const Called& c) {
    const Record& r = records_[c.index];
    return r.live && r.generation == c.generation && !r.parked && r.restingAt != kNoSlot;
  };
  auto putBack = [&](const Called& c) {
    if (stillBack(c)) {
      RemoveResting(c.index);
      spareOrder_.push_back({c.index, c.generation});
    }
  };
  for (const OrderEntry& e : order_) {
    const Record& r = records_[e.index];
    if (!r.live || r.generation != e.generation) {
      continue;
    }
    while (k < returning_.size() && returning_[k].serial < r.serial) {
      putBack(returning_[k++]);
    }
    spareOrder_.push_back(e);
  }
  while (k < returning_.size()) {
    putBack(returning_[k++]);
  }
  returning_.clear();
  order_.swap(spareOrder_);
}

void TweenSystem::ParkedMotion::CatchUp() {
  // Counted as applied only once the frame of this step is in: a look before the punch's turn
  // leaves it owed.
  if (system_.TurnTaken(system_.records_[index_])) {
    TakeOwed();
  }
  system_.BringUp(index_);
}

void TweenSystem::ParkedMotion::KeepUp() {
  system_.Wake(index_);
}

void TweenSystem::Apply(const Record& r, float progress, uint32_t frame) {
  float p = progress;
  if (r.loopType == LoopType::Yoyo && (r.run & 1) != 0) {
    p = 1.0F - p;
  }
  const float e = EaseValue(r.ease, p);
  GameObject& target = *r.target;
  switch (r.kind) {
    case Kind::Move: {
      const Vec3 world = Lerp(r.from, r.to, e);
      const GameObject* parent = target.parent();
      target.SetLocalPosition(parent == nullptr ? world : ParentInverse(*parent).Apply(world));
      break;
    }
    case Kind::LocalMove:
      target.SetLocalPosition(Lerp(r.from, r.to, e));
      break;
    case Kind::LocalAxis: {
      Vec3 pos = target.localPosition();
      Axis(pos, r.axis) = Lerp(Axis(r.from, r.axis), Axis(r.to, r.axis), e);
      target.SetLocalPosition(pos);
      break;
    }
    case Kind::Scale:
      target.SetLocalScale(Lerp(r.from, r.to, e));
      break;
    case Kind::Punch: {
      const float w = waves_.Wave(r.waveProfile, frame, e, r.vibrato, r.elasticity);
      CatchUpBeforeTurning(target);
      target.SetLocalEulerAngles(w == 0.0F ? r.from : r.from + r.to * w);
      break;
    }
  }
}

void TweenSystem::CatchUpBeforeTurning(const GameObject& target) {
  rotationWrittenOver_ = &target;
  (void)target.localEulerAngles();
  rotationWrittenOver_ = nullptr;
}

void TweenSystem::ApplyEnd(const Record& r) {
  Apply(r, 1.0F, r.steps);
}

inline const Affine& TweenSystem::ParentInverse(const GameObject& parent) {
  const Affine& m = parent.LocalToWorld();
  // Keyed on the matrix itself, not the parent, so a parent moved in between is never missed. The
  // same bits, by far the most common answer, are asked here, where the moves are applied.
  if (cacheValid_ && SameBits(m, cachedParent_)) {
    return cachedInverse_;
  }
  return ParentInverseOfChanged(m);
}

const Affine& TweenSystem::ParentInverseOfChanged(const Affine& m) {
  if (!cacheValid_ || !SameMatrix(m, cachedParent_)) {
    cachedParent_ = m;
    cachedInverse_ = m.Inverse();
    cacheValid_ = true;
  }
  return cachedInverse_;
}

void TweenSystem::RunUpdateAction(OrderEntry entry) {
  // The action may create tweens (moving the action arrays) or kill its own tween: run it from here.
  TweenCallback action = std::move(onUpdate_[entry.index]);
  // Cleared so that a flag found set after the call means the action installed a replacement,
  // which must not be overwritten.
  records_[entry.index].hasUpdate = false;
  action();
  Record& r = records_[entry.index];
  if (r.live && r.generation == entry.generation && !r.hasUpdate) {
    onUpdate_[entry.index] = std::move(action);
    r.hasUpdate = true;
  }
}

inline bool TweenSystem::Visit(OrderEntry entry) {
  const auto dt = static_cast<float>(World::kFrameSeconds);
  Record& r = records_[entry.index];
  turnSerial_ = r.serial;
  const float elapsed = r.elapsed + dt;
  // Most turns: a tween in the middle of its run, applied every frame, with no action to run and no
  // chance to rest.
  if (!r.parked && !r.done && !r.hasUpdate && r.kind != Kind::Punch && elapsed < r.duration - kTimeEpsilon) {
    r.elapsed = elapsed;
    Apply(r, elapsed / r.duration, r.steps);
    ++r.steps;
    return true;
  }
  return VisitInFull(entry);
}

bool TweenSystem::VisitInFull(OrderEntry entry) {
  const auto dt = static_cast<float>(World::kFrameSeconds);
  Record* r = &records_[entry.index];
  if (r->parked) {
    // Called from its rest: the frames the clock counted are its own now. Unless its run ends or
    // its target is watched, it goes on counting by the clock.
    Settle(*r);
    if (r->elapsed + dt < r->duration - kTimeEpsilon && !r->target->placeWatched()) {
      return false;
    }
  }
  if (!r->done) {
    r->elapsed += dt;
    if (r->elapsed >= r->duration - kTimeEpsilon) {
      const auto whole = static_cast<int64_t>((r->elapsed + kTimeEpsilon) / r->duration);
      if (r->loops >= 0 && r->run + whole >= r->loops) {
        r->run = r->loops - 1;
        r->done = true;
      } else {
        // Only the parity of the run matters for an endless loop; keep the count from overflowing.
        r->run = r->loops < 0 ? static_cast<int32_t>((r->run + whole) & 1) : static_cast<int32_t>(r->run + whole);
        r->elapsed = std::max(0.0F, r->elapsed - static_cast<float>(whole) * r->duration);
      }
    }
    // The other conditions end through the target (a child, another late motion: KeepUp) or
    // through a setter; a place watch is only ever set.
    if (r->parked && (r->done || r->target->placeWatched())) {
      Unpark(entry.index, false);  // this frame's value is applied next, as it happens
    }
    if (!r->parked) {
      Apply(*r, r->done ? 1.0F : r->elapsed / r->duration, r->steps);
    }
    ++r->steps;
    if (r->parked) {
      // Its run did not end after all: it rests until the next frame that may end it.
      r->countedStep = stepClock_;
      if (const uint64_t due = EndingStep(*r)) {
        SetDue(entry.index, due);
      } else {
        Unpark(entry.index, true);
      }
    } else if (MayPark(*r)) {
      if (const uint64_t due = EndingStep(*r)) {
        Park(entry.index, due);
      }
    }
  }
  if (r->hasUpdate) {
    RunUpdateAction(entry);
    CallRestingAgain();
    r = &records_[entry.index];
    if (!r->live || r->generation != entry.generation) {
      return false;
    }
  }
  if (r->done) {
    TweenCallback complete;
    if (r->hasComplete) {
      complete = std::move(onComplete_[entry.index]);
    }
    Free(entry.index);
    if (complete) {
      complete();
      CallRestingAgain();
    }
    return false;
  }
  return !r->parked;
}

void TweenSystem::Step(World& /*world*/) {
  ++orderWalks_;
  // Every resting punch counts this frame when its turn goes by.
  ++stepClock_;
  turnSerial_ = 0;
  CallRestingAgain();
  // Tweens made by actions during this step land behind `n` and start next frame. The live entries
  // are moved up as the walk goes, dropping those of tweens killed since the last step.
  const size_t n = order_.size();
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    const OrderEntry e = order_[i];
    const Record* r = &records_[e.index];
    if (!r->live || r->generation != e.generation) {
      continue;
    }
    if (r->serial > nextCalledSerial_) {
      VisitCalledBefore(r->serial);
      r = &records_[e.index];
      if (!r->live || r->generation != e.generation) {
        continue;
      }
    }
    if (Visit(e)) {
      order_[kept++] = e;
    }
  }
  if (nextCalled_ < called_.size()) {
    VisitCalledBefore(kNoSerial);
  }
  turnSerial_ = kNoSerial;
  order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(kept), order_.begin() + static_cast<std::ptrdiff_t>(n));
  if (!called_.empty()) {
    ReturnCalled();
  }
  --orderWalks_;
}

}  // namespace platform
