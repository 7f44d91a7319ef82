#include "platform/physics2d/physics2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/collider2d.h"
#include "platform/scene/game_object.h"

namespace platform {

namespace {

// The cull's margin, relative to the size of the coordinates involved: a few hundred times the
// rounding of one float operation, so only boxes clearly apart from the trigger are passed over.
constexpr float kCullSlack = 1e-4F;
constexpr size_t kPrefetchAhead = 8;

bool BoundsApart(const Shape2D& a, const Shape2D& b) {
  return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
}

}  // namespace

Physics2D::Physics2D(World& world) : world_(world) {
  world.SetService<Physics2D>(this);
  world.AddSystem(SystemPhase::Triggers, this);
  // Colliders made before this system (hidden ones included) join now; the rest join on creation.
  std::vector<Collider2D*> existing;
  world.FindAll(existing);
  for (Collider2D* c : existing) {
    Add(*c);
  }
}

Physics2D::~Physics2D() {
  for (Collider2D* c : colliders_) {
    c->physics_ = nullptr;
  }
  if (world_.Service<Physics2D>() == this) {
    world_.SetService<Physics2D>(nullptr);
  }
}

void Physics2D::Add(Collider2D& collider) {
  if (collider.physics_ != nullptr) {
    return;
  }
  collider.physics_ = this;
  collider.serial_ = nextSerial_++;
  collider.slot_ = colliders_.size();
  colliders_.push_back(&collider);
  liveChanged_ = true;
}

void Physics2D::Remove(Collider2D& collider) {
  if (collider.physics_ != this) {
    return;
  }
  const size_t slot = collider.slot_;
  colliders_[slot] = colliders_.back();
  colliders_[slot]->slot_ = slot;
  colliders_.pop_back();
  collider.physics_ = nullptr;
  liveChanged_ = true;
  ForgetContacts(collider);
}

void Physics2D::ForgetContacts(const Collider2D& collider) {
  const uint64_t serial = collider.serial_;
  if (std::erase_if(touching_, [serial](const PairKey& k) { return k.low == serial || k.high == serial; }) > 0) {
    touchingForgotten_ = true;
  }
}

void Physics2D::OnObjectDestroyed(GameObject& object) {
  for (const auto& c : object.components()) {
    if (auto* collider = dynamic_cast<Collider2D*>(c.get())) {
      Remove(*collider);
    }
  }
}

void Physics2D::RebuildLive() {
  live_.clear();
  for (Collider2D* c : colliders_) {
    if (c->IsLive()) {
      live_.push_back({c, &c->gameObject()});
    }
  }
  liveChanged_ = false;
}

bool Physics2D::FindLiveTriggers() {
  triggers_.clear();
  const size_t count = live_.size();
  for (size_t i = 0; i < count; ++i) {
    if (live_[i].collider->isTrigger) {
      triggers_.push_back(i);
    }
  }
  return !triggers_.empty();
}

bool Physics2D::SweepLive() {
  candidates_.resize(live_.size());
  triggers_.clear();
  const size_t count = live_.size();
  for (size_t i = 0; i < count; ++i) {
    // The colliders and objects lie scattered over the heap; ask for the ones a few steps ahead
    // while this one is read.
    if (i + kPrefetchAhead < count) {
      const auto* collider = reinterpret_cast<const char*>(live_[i + kPrefetchAhead].collider);
      __builtin_prefetch(collider);
      __builtin_prefetch(collider + sizeof(Collider2D) - 1);
      __builtin_prefetch(live_[i + kPrefetchAhead].object);
    }
    const Collider2D& c = *live_[i].collider;
    Candidate& candidate = candidates_[i];
    candidate.object = live_[i].object;
    candidate.parent = candidate.object->parent();
    candidate.trigger = c.isTrigger;
    if (c.isTrigger) {
      triggers_.push_back(i);
    }
    candidate.box = c.kind_ == Collider2D::Kind::Box &&
                    static_cast<const BoxCollider2D&>(c).ParentSpaceBounds(candidate.min, candidate.max);
  }
  return !triggers_.empty();
}

void Physics2D::PrepareCull(const Shape2D& trigger, const GameObject* parent, ParentSpaceCull& cull) {
  cull.fresh = false;
  cull.parent = parent;
  const Affine identity;
  const Affine& m = parent != nullptr ? parent->LocalToWorld() : identity;
  const float sx = m.m[0][0];
  const float sy = m.m[1][1];
  cull.usable = m.diagonal && sx != 0.0F && sy != 0.0F;
  if (!cull.usable) {
    return;
  }
  const float ax = (trigger.min.x - m.m[0][3]) / sx;
  const float bx = (trigger.max.x - m.m[0][3]) / sx;
  const float ay = (trigger.min.y - m.m[1][3]) / sy;
  const float by = (trigger.max.y - m.m[1][3]) / sy;
  const float slack = 1.0F + kCullSlack * (std::abs(ax) + std::abs(bx) + std::abs(ay) + std::abs(by) +
                                           std::abs(m.m[0][3] / sx) + std::abs(m.m[1][3] / sy));
  cull.min = {std::min(ax, bx) - slack, std::min(ay, by) - slack};
  cull.max = {std::max(ax, bx) + slack, std::max(ay, by) + slack};
}

void Physics2D::CollectContacts(size_t triggerIndex) {
  Collider2D& trigger = *live_[triggerIndex].collider;
  const GameObject* triggerObject = live_[triggerIndex].object;
  Shape2D a;
  trigger.WorldShape(a);
  ParentSpaceCull cull;
  Shape2D b;
  const size_t count = candidates_.size();
  for (size_t j = 0; j < count; ++j) {
    const Candidate& other = candidates_[j];
    // Two triggers meet once, from the one listed first.
    if (j == triggerIndex || (other.trigger && j < triggerIndex) || other.object == triggerObject) {
      continue;
    }
    // Almost every fish is far from the hook: most are passed over here, the rest by their bounds.
    // A box far beyond the margin stays apart whatever the rounding of its world shape.
    if (other.box) {
      if (cull.fresh || other.parent != cull.parent) {
        PrepareCull(a, other.parent, cull);
      }
      if (cull.usable && (other.max.y < cull.min.y || other.min.y > cull.max.y || other.max.x < cull.min.x ||
                          other.min.x > cull.max.x)) {
        continue;
      }
    }
    Collider2D& collider = *live_[j].collider;
    collider.WorldShape(b);
    if (BoundsApart(a, b) || !ShapesOverlap(a, b)) {
      continue;
    }
    const uint64_t s = trigger.serial_;
    const uint64_t t = collider.serial_;
    current_.push_back({{std::min(s, t), std::max(s, t)}, &trigger, &collider});
  }
}

bool Physics2D::SameContactsAsLastStep() const {
  if (touchingForgotten_ || current_.size() != lastKeys_.size()) {
    return false;
  }
  for (size_t i = 0; i < current_.size(); ++i) {
    if (!(current_[i].key == lastKeys_[i])) {
      return false;
    }
  }
  return true;
}

void Physics2D::Step(World& /*world*/) {
  if (liveChanged_) {
    RebuildLive();
  }
  current_.clear();
  // Between dives nothing live is a trigger: no pair can touch, and the sea is not swept, only
  // looked over for a trigger. While the hook is live, the sweep finds the triggers itself rather
  // than after a pass of its own over every collider.
  const bool anyTrigger = sweptTriggers_ ? SweepLive() : FindLiveTriggers() && SweepLive();
  sweptTriggers_ = anyTrigger;
  if (anyTrigger) {
    for (const size_t t : triggers_) {
      CollectContacts(t);
    }
  }

  // The steady state of a dive: the catches on the hook touch it frame after frame, nothing new.
  if (SameContactsAsLastStep()) {
    return;
  }
  enters_.clear();
  nextTouching_.clear();
  lastKeys_.clear();
  for (const Contact& c : current_) {
    nextTouching_.push_back(c.key);
    lastKeys_.push_back(c.key);
    if (!std::binary_search(touching_.begin(), touching_.end(), c.key)) {
      enters_.push_back({c.trigger, c.other, c.trigger->gameObject().handle(), c.other->gameObject().handle()});
    }
  }
  std::sort(nextTouching_.begin(), nextTouching_.end());
  touching_.swap(nextTouching_);
  touchingForgotten_ = false;

  // Handlers run from here on; they cannot reach these lists, but may change any object.
  for (const Enter& e : enters_) {
    Deliver(e.firstObject, *e.second, e.secondObject);
    Deliver(e.secondObject, *e.first, e.firstObject);
  }
}

void Physics2D::Deliver(ObjectHandle receiver, Collider2D& other, ObjectHandle otherObject) {
  GameObject* object = world_.Resolve(receiver);
  if (object == nullptr || world_.Resolve(otherObject) == nullptr) {
    return;
  }
  // By index: a handler may add components to its own object.
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (size_t i = 0; i < object->components().size(); ++i) {
    Component& c = *object->components()[i];
    if (c.IsLive()) {
      c.OnTriggerEnter(other);
    }
  }
}

}  // namespace platform
