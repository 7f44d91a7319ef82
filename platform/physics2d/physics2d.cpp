#include "platform/physics2d/physics2d.h"

#include <algorithm>
#include <vector>

#include "platform/physics2d/collider2d.h"
#include "platform/scene/game_object.h"

namespace platform {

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
  ForgetContacts(collider);
}

void Physics2D::ForgetContacts(const Collider2D& collider) {
  const uint64_t serial = collider.serial_;
  std::erase_if(touching_, [serial](const PairKey& k) { return k.low == serial || k.high == serial; });
}

void Physics2D::OnObjectDestroyed(GameObject& object) {
  for (const auto& c : object.components()) {
    if (auto* collider = dynamic_cast<Collider2D*>(c.get())) {
      Remove(*collider);
    }
  }
}

void Physics2D::Step(World& /*world*/) {
  live_.clear();
  triggers_.clear();
  for (Collider2D* c : colliders_) {
    if (!c->IsLive()) {
      continue;
    }
    if (c->isTrigger) {
      triggers_.push_back(live_.size());
    }
    live_.push_back({c, {}});
    c->WorldShape(live_.back().shape);
  }

  current_.clear();
  for (const size_t t : triggers_) {
    const LiveCollider& trigger = live_[t];
    for (size_t j = 0; j < live_.size(); ++j) {
      const LiveCollider& other = live_[j];
      // Two triggers meet once, from the one listed first.
      if (j == t || (other.collider->isTrigger && j < t) ||
          &other.collider->gameObject() == &trigger.collider->gameObject()) {
        continue;
      }
      // Bounds first: almost every fish is far from the hook.
      const Shape2D& a = trigger.shape;
      const Shape2D& b = other.shape;
      if (a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y) {
        continue;
      }
      if (ShapesOverlap(a, b)) {
        const uint64_t a = trigger.collider->serial_;
        const uint64_t b = other.collider->serial_;
        current_.push_back({{std::min(a, b), std::max(a, b)}, trigger.collider, other.collider});
      }
    }
  }

  enters_.clear();
  nextTouching_.clear();
  for (const Contact& c : current_) {
    nextTouching_.push_back(c.key);
    if (!std::binary_search(touching_.begin(), touching_.end(), c.key)) {
      enters_.push_back({c.trigger, c.other, c.trigger->gameObject().handle(), c.other->gameObject().handle()});
    }
  }
  std::sort(nextTouching_.begin(), nextTouching_.end());
  touching_.swap(nextTouching_);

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
