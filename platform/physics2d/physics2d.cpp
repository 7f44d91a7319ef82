#include "platform/physics2d/physics2d.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/collider2d.h"
#include "platform/scene/game_object.h"

namespace platform {

namespace {

// The cull's margin, relative to the size of the coordinates involved: a few hundred times the
// rounding of one float operation, so only boxes clearly apart from the trigger are passed over.
constexpr float kCullSlack = 1e-4F;

bool BoundsApart(const Shape2D& a, const Shape2D& b) {
  return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
}

// The world matrix of a parent of colliders; none is the scene root.
const Affine& ParentMatrix(const GameObject* parent) {
  static const Affine kIdentity;
  return parent != nullptr ? parent->LocalToWorld() : kIdentity;
}

bool Holds(const Collider2D* const* held, size_t count, const Collider2D* other) {
  return std::find(held, held + count, other) != held + count;
}

// Takes `other` off the collider's held list.
void Unhold(std::vector<Collider2D*>& held, const Collider2D* other) {
  std::erase(held, other);
}

}  // namespace

Physics2D::Physics2D(World& world) : world_(world) {
  world.SetService<Physics2D>(this);
  world.AddSystem(SystemPhase::Triggers, this);
  world.SetPlaceWatcher(this);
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
    c->held_.clear();
  }
  if (world_.Service<Physics2D>() == this) {
    world_.SetService<Physics2D>(nullptr);
  }
  if (world_.placeWatcher() == this) {
    world_.SetPlaceWatcher(nullptr);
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
  const uint32_t objectSlot = collider.gameObject().handle().index;
  collider.objectSlot_ = objectSlot;
  if (objectSlot >= collidersOnSlot_.size()) {
    collidersOnSlot_.resize(objectSlot + 1, 0);
  }
  ++collidersOnSlot_[objectSlot];
  listChanged_ = true;
}

void Physics2D::Remove(Collider2D& collider) {
  if (collider.physics_ != this) {
    return;
  }
  const size_t slot = collider.slot_;
  colliders_[slot] = colliders_.back();
  colliders_[slot]->slot_ = slot;
  colliders_.pop_back();
  --collidersOnSlot_[collider.objectSlot_];
  collider.physics_ = nullptr;
  listChanged_ = true;
  ForgetContacts(collider);
  for (Collider2D* other : collider.held_) {
    Unhold(other->held_, &collider);
  }
  collider.held_.clear();
  ++pairingEdits_;
}

void Physics2D::HoldContact(Collider2D& a, Collider2D& b) {
  if (&a == &b || a.physics_ != this || b.physics_ != this || Holds(a.held_.data(), a.held_.size(), &b)) {
    return;
  }
  a.held_.push_back(&b);
  b.held_.push_back(&a);
  ++pairingEdits_;
}

void Physics2D::ReleaseContacts(Collider2D& collider) {
  std::vector<Collider2D*> partners;
  partners.swap(collider.held_);
  ++pairingEdits_;
  for (Collider2D* other : partners) {
    Unhold(other->held_, &collider);
    // Only a trigger touches, and only while both are live. Between frames nothing has moved since
    // the last step, so their shapes now are what it would have tested.
    if ((!collider.isTrigger_ && !other->isTrigger_) || !collider.IsLive() || !other->IsLive() ||
        &collider.gameObject() == &other->gameObject()) {
      continue;
    }
    // Tested as the pass would: the trigger first, the one listed first of two triggers.
    const Collider2D* trigger = &collider;
    const Collider2D* touched = other;
    if (!trigger->isTrigger_ || (touched->isTrigger_ && touched->slot_ < trigger->slot_)) {
      std::swap(trigger, touched);
    }
    Shape2D a;
    Shape2D b;
    trigger->WorldShape(a);
    touched->WorldShape(b);
    if (BoundsApart(a, b) || !ShapesOverlap(a, b)) {
      continue;
    }
    const PairKey key{std::min(collider.serial_, other->serial_), std::max(collider.serial_, other->serial_)};
    const auto at = std::lower_bound(touching_.begin(), touching_.end(), key);
    if (at == touching_.end() || !(*at == key)) {
      touching_.insert(at, key);
      touchingEdited_ = true;
    }
  }
}

void Physics2D::ForgetContacts(const Collider2D& collider) {
  const uint64_t serial = collider.serial_;
  if (std::erase_if(touching_, [serial](const PairKey& k) { return k.low == serial || k.high == serial; }) > 0) {
    touchingEdited_ = true;
  }
}

void Physics2D::OnObjectDestroyed(GameObject& object) {
  const uint32_t slot = object.handle().index;
  if (slot >= collidersOnSlot_.size() || collidersOnSlot_[slot] == 0) {
    return;
  }
  for (const auto& c : object.components()) {
    if (auto* collider = c->As<Collider2D>()) {
      Remove(*collider);
    }
  }
}

void Physics2D::OnPlaceChanged(GameObject& object) {
  if (listChanged_) {
    return;  // everything is filed afresh at the next step
  }
  for (const auto& c : object.components()) {
    if (auto* collider = c->As<Collider2D>()) {
      ShapeChanged(*collider);
    }
  }
}

void Physics2D::ShapeChanged(const Collider2D& collider) {
  if (listChanged_ || collider.physics_ != this) {
    return;
  }
  const size_t i = collider.listIndex_;
  if (i < listed_.size() && listed_[i].collider == &collider && changeQueued_[i] == 0) {
    changeQueued_[i] = 1;
    changed_.push_back(static_cast<uint32_t>(i));
  }
}

void Physics2D::LiveChanged(const Collider2D& collider) {
  if (listChanged_ || collider.physics_ != this) {
    return;
  }
  const size_t i = collider.listIndex_;
  if (i < listed_.size() && listed_[i].collider == &collider) {
    liveQueued_.push_back(static_cast<uint32_t>(i));
  }
}

void Physics2D::MarkLiveQueued() {
  for (const uint32_t i : liveQueued_) {
    const uint64_t bit = uint64_t{1} << (i % 64);
    if (listed_[i].collider->IsLive()) {
      liveMarks_[i / 64] |= bit;
    } else {
      liveMarks_[i / 64] &= ~bit;
    }
  }
  liveQueued_.clear();
}

void Physics2D::RebuildList() {
  listed_.clear();
  triggers_.clear();
  liveMarks_.assign((colliders_.size() + 63) / 64, 0);
  for (Collider2D* c : colliders_) {
    const size_t i = listed_.size();
    c->listIndex_ = i;
    if (c->isTrigger_) {
      triggers_.push_back(i);
    }
    if (c->IsLive()) {
      liveMarks_[i / 64] |= uint64_t{1} << (i % 64);
    }
    listed_.push_back({c, &c->gameObject()});
  }
  liveQueued_.clear();
  bands_.Reset(listed_.size());
  float minY = 0;
  float maxY = 0;
  for (size_t i = 0; i < listed_.size(); ++i) {
    const auto place = static_cast<uint32_t>(i);
    if (FiledInterval(i, minY, maxY)) {
      bands_.AddFiled(place, listed_[i].object->parent(), minY, maxY);
      listed_[i].object->WatchPlace();
    } else {
      bands_.AddApart(place);
    }
  }
  bands_.Seal();
  changed_.clear();
  changeQueued_.assign(listed_.size(), 0);
  shapes_.resize(listed_.size());
  shapeStep_.assign(listed_.size(), 0);
  meetings_.resize(triggers_.size());
  ++pairingEdits_;  // the places in listed_ have moved
  listChanged_ = false;
}

void Physics2D::RefileQueued() {
  float minY = 0;
  float maxY = 0;
  // By index, to the end as it grows: filing a box looks at it, which may catch up late motion that
  // moves it, and the place watch then queues it again from inside this walk.
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (size_t k = 0; k < changed_.size(); ++k) {
    const uint32_t i = changed_[k];
    changeQueued_[i] = 0;
    if (!FiledInterval(i, minY, maxY)) {
      if (bands_.GroupOf(i) != BandIndex::kApart) {
        bands_.RefileApart(i);
        ++pairingEdits_;
      }
      continue;
    }
    // A fish turning about y keeps its interval, and its place in the index.
    const GameObject* parent = listed_[i].object->parent();
    if (!bands_.FiledAs(i, parent, minY, maxY)) {
      bands_.Refile(i, parent, minY, maxY);
      ++pairingEdits_;
    }
    listed_[i].object->WatchPlace();
  }
  changed_.clear();
}

bool Physics2D::FiledInterval(size_t live, float& minY, float& maxY) const {
  const Collider2D& c = *listed_[live].collider;
  // A trigger moves with what carries it (the hook), and is met in its place in the list.
  if (c.isTrigger_ || c.kind_ != Collider2D::Kind::Box) {
    return false;
  }
  Vec2 min;
  Vec2 max;
  if (!static_cast<const BoxCollider2D&>(c).ParentSpaceBounds(min, max) || std::isnan(min.y) || std::isnan(max.y)) {
    return false;
  }
  minY = min.y;
  maxY = max.y;
  return true;
}

// Inline: every live trigger asks it for every group, every frame.
inline void Physics2D::PrepareCull(const Shape2D& trigger, const GameObject* parent, ParentSpaceCull& cull) {
  cull.fresh = false;
  cull.parent = parent;
  const Affine& m = ParentMatrix(parent);
  const float sy = m.m[1][1];
  cull.usable = m.diagonal && m.m[0][0] != 0.0F && sy != 0.0F;
  if (!cull.usable) {
    return;
  }
  const float ay = (trigger.min.y - m.m[1][3]) / sy;
  const float by = (trigger.max.y - m.m[1][3]) / sy;
  const float slack = 1.0F + kCullSlack * (std::abs(ay) + std::abs(by) + std::abs(m.m[1][3] / sy));
  cull.min.y = std::min(ay, by) - slack;
  cull.max.y = std::max(ay, by) + slack;
}

void Physics2D::CullAlongX(const Shape2D& trigger, ParentSpaceCull& cull) {
  const Affine& m = ParentMatrix(cull.parent);
  const float sx = m.m[0][0];
  const float ax = (trigger.min.x - m.m[0][3]) / sx;
  const float bx = (trigger.max.x - m.m[0][3]) / sx;
  const float slack = 1.0F + kCullSlack * (std::abs(ax) + std::abs(bx) + std::abs(m.m[0][3] / sx));
  cull.min.x = std::min(ax, bx) - slack;
  cull.max.x = std::max(ax, bx) + slack;
}

void Physics2D::RenewMeeting(size_t triggerIndex, Meeting& meeting) {
  meeting.held.assign(liveMarks_.size(), 0);
  meeting.held[triggerIndex / 64] |= uint64_t{1} << (triggerIndex % 64);
  for (const Collider2D* c : listed_[triggerIndex].collider->held_) {
    const size_t i = c->listIndex_;
    if (i < listed_.size() && listed_[i].collider == c) {
      meeting.held[i / 64] |= uint64_t{1} << (i % 64);
    }
  }
  meeting.apart.clear();
  const std::vector<uint64_t>& apart = bands_.apartMarks();
  for (size_t word = 0; word < apart.size(); ++word) {
    for (uint64_t bits = apart[word]; bits != 0; bits &= bits - 1) {
      const auto j = static_cast<uint32_t>(word * 64 + static_cast<size_t>(std::countr_zero(bits)));
      // Two triggers meet once, from the one listed first.
      if (MayMeet(triggerIndex, meeting, j) && !(listed_[j].collider->isTrigger_ && j < triggerIndex)) {
        meeting.apart.push_back(j);
      }
    }
  }
  // Groups are added only by a filing, which renews every meeting before its next look.
  meeting.near.resize(bands_.groupCount());
  groupCulls_.resize(bands_.groupCount());
  for (NearBoxes& near : meeting.near) {
    near.known = false;
    near.places.clear();
  }
  meeting.candidatesKnown = false;
  meeting.edits = pairingEdits_;
}

bool Physics2D::MayMeet(size_t triggerIndex, const Meeting& meeting, uint32_t place) const {
  return ((meeting.held[place / 64] >> (place % 64)) & 1U) == 0 &&
         listed_[place].object != listed_[triggerIndex].object;
}

// Inline: once for every live trigger, every frame.
inline void Physics2D::FindNear(size_t triggerIndex, const Shape2D& window, Meeting& meeting) {
  for (size_t g = 0; g < meeting.near.size(); ++g) {
    NearBoxes& near = meeting.near[g];
    if (bands_.groupEmpty(g)) {
      // Its parent may be gone.
      near.known = false;
      if (!near.places.empty()) {
        near.places.clear();
        meeting.candidatesKnown = false;
      }
      continue;
    }
    ParentSpaceCull& cull = groupCulls_[g];
    PrepareCull(window, bands_.groupParent(g), cull);
    if (!cull.usable || !near.known || !near.still.Holds(cull.min.y, cull.max.y)) {
      FindNearIn(g, triggerIndex, cull, meeting);
    }
    // Along x only when a box under this parent is near in y (a fish at the hook's height).
    if (cull.usable && !near.places.empty()) {
      CullAlongX(window, cull);
    }
  }
}

void Physics2D::FindNearIn(size_t g, size_t triggerIndex, const ParentSpaceCull& cull, Meeting& meeting) {
  NearBoxes& near = meeting.near[g];
  found_.clear();
  // What the window cannot reject by y (a parent it cannot be taken into, a NaN bound) is met.
  if (cull.usable && !std::isnan(cull.min.y) && !std::isnan(cull.max.y)) {
    bands_.FindMeeting(g, cull.min.y, cull.max.y, found_, near.still);
    near.known = true;
  } else {
    bands_.FindAll(g, found_);
    near.known = false;
  }
  std::erase_if(found_, [&](uint32_t j) { return !MayMeet(triggerIndex, meeting, j); });
  std::sort(found_.begin(), found_.end());
  if (found_ != near.places) {
    near.places.swap(found_);
    meeting.candidatesKnown = false;
  }
}

void Physics2D::MergeCandidates(Meeting& meeting) {
  meeting.candidates = meeting.apart;
  for (const NearBoxes& near : meeting.near) {
    if (near.places.empty()) {
      continue;
    }
    found_.clear();
    std::merge(meeting.candidates.begin(), meeting.candidates.end(), near.places.begin(), near.places.end(),
               std::back_inserter(found_));
    meeting.candidates.swap(found_);
  }
  meeting.candidatesKnown = true;
}

void Physics2D::CollectContacts(size_t triggerIndex, Meeting& meeting) {
  Collider2D& trigger = *listed_[triggerIndex].collider;
  // A turned box looks around by bounds found without its turn, and makes its shape once something is near.
  Shape2D reach;
  const bool turnedBox = trigger.kind_ == Collider2D::Kind::Box &&
                         static_cast<const BoxCollider2D&>(trigger).TurnedWorldReach(reach.min, reach.max);
  const Shape2D* a = turnedBox ? nullptr : &ShapeOf(triggerIndex);
  const Shape2D& window = turnedBox ? reach : *a;
  if (meeting.edits != pairingEdits_) {
    RenewMeeting(triggerIndex, meeting);
  }
  FindNear(triggerIndex, window, meeting);
  if (!meeting.candidatesKnown) {
    MergeCandidates(meeting);
  }
  ParentSpaceCull apartCull;
  Vec2 min;
  Vec2 max;
  for (const uint32_t j : meeting.candidates) {
    if (!IsListedLive(j)) {
      continue;
    }
    const Listed& other = listed_[j];
    Collider2D& collider = *other.collider;
    // A box far beyond the margin stays apart whatever the rounding of its world shape. A filed
    // box was met because its interval meets the window: what is left to look at is x.
    const uint32_t group = bands_.GroupOf(j);
    if (group != BandIndex::kApart) {
      const ParentSpaceCull& cull = groupCulls_[group];
      if (cull.usable && static_cast<const BoxCollider2D&>(collider).ParentSpaceX(min.x, max.x) &&
          (max.x < cull.min.x || min.x > cull.max.x)) {
        continue;
      }
    } else if (collider.kind_ == Collider2D::Kind::Box && ApartBoxFarOff(window, other, apartCull)) {
      continue;
    }
    if (a == nullptr) {
      a = &ShapeOf(triggerIndex);
    }
    const Shape2D& b = ShapeOf(j);
    if (BoundsApart(*a, b) || !ShapesOverlap(*a, b)) {
      continue;
    }
    const uint64_t s = trigger.serial_;
    const uint64_t t = collider.serial_;
    current_.push_back({{std::min(s, t), std::max(s, t)}, &trigger, &collider});
  }
}

bool Physics2D::OutsideCull(Vec2 min, Vec2 max, const ParentSpaceCull& cull) {
  return max.y < cull.min.y || min.y > cull.max.y || max.x < cull.min.x || min.x > cull.max.x;
}

// Inline: the bottle's trigger asks it of every catch on the hook, every frame.
inline bool Physics2D::ApartBoxFarOff(const Shape2D& trigger, const Listed& box, ParentSpaceCull& cull) {
  const GameObject* parent = box.object->parent();
  if (cull.fresh || parent != cull.parent) {
    PrepareCull(trigger, parent, cull);
    if (cull.usable) {
      CullAlongX(trigger, cull);
    }
  }
  if (!cull.usable) {
    return false;
  }
  const auto& collider = static_cast<const BoxCollider2D&>(*box.collider);
  Vec2 min;
  Vec2 max;
  collider.ParentSpaceReach(min, max);
  if (OutsideCull(min, max, cull)) {
    return true;
  }
  return collider.ParentSpaceBounds(min, max) && OutsideCull(min, max, cull);
}

// Inline: asked for every live trigger and what it may touch, every frame.
inline const Shape2D& Physics2D::ShapeOf(size_t live) {
  if (shapeStep_[live] != step_) {
    listed_[live].collider->WorldShape(shapes_[live]);
    shapeStep_[live] = step_;
  }
  return shapes_[live];
}

void Physics2D::Step(World& /*world*/) {
  if (listChanged_) {
    RebuildList();
  } else {
    RefileChanged();
    MarkLiveChanged();
  }
  current_.clear();
  ++step_;
  // Only live triggers look for contacts; the hook is switched off between dives.
  for (size_t t = 0; t < triggers_.size(); ++t) {
    if (IsListedLive(triggers_[t])) {
      CollectContacts(triggers_[t], meetings_[t]);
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
  touchingEdited_ = false;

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
