#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics2d/band_index.h"
#include "platform/physics2d/shape2d.h"
#include "platform/scene/handle.h"
#include "platform/scene/world.h"

namespace platform {

class Collider2D;
class GameObject;

// The 2D trigger contacts of one world, in the triggers phase of every frame. The constructor makes
// it the world's `Physics2D` service and system; create it before the scene loads, so colliders find
// it when they are created (colliders already in the world join when it is made, but will have
// logged that they found no physics).
//
// Every frame it tests each live trigger against every other live collider, in the order the
// colliders joined (a collider that leaves hands its place to the last one), and sends
// OnTriggerEnter(other) to the live components of both objects for each pair that overlaps now and
// did not last frame, in that order. A pair that stays overlapping sends nothing more; it enters
// again after it has come apart, or after either collider has stopped being live (disabled, object
// hidden), even for a moment.
//
// A pair can be held in contact (HoldContact): it is not tested, and makes no enter, until released.
//
// Cost: the colliders sit in one list in the order they joined, with a mark for those live now,
// rebuilt only when one joins or leaves, or becomes a trigger or stops being one: the hook's
// collider switched on and off and a fish hidden keep the list, and a box keeps its filing below
// while it is not live. A box unrotated in its parent's space is filed by its y interval there,
// which a fish keeps while it swims sideways; a trigger takes its bounds into each parent's space
// and looks up the boxes whose interval meets them, never reading the others (it reads all of a
// parent's boxes while that parent is turned in the plane). It keeps what it found with the windows
// that would find the same, so the hook rising through the sea looks again only when its window
// crosses the end of an interval, and keeps the list of what is kept apart that it may meet, made
// again only after a hold, a release, a filing or a rebuild of the list. The box's object is watched
// (GameObject::WatchPlace) and the collider's shape setters report here, so a change of anything
// the interval is built from files the box again at the next step. Triggers, capsules and rotated
// boxes (the catches hanging on the hook) are met every frame, a rotated box first by a square
// that holds it however it is turned; a turned trigger (the bottle under the sea) looks for what
// is near by such a square too, and builds its own shape only when something is. A collider's
// world shape is built once a step, however many triggers meet it.
//
// Re-entrancy: contacts are collected first and delivered afterwards, so handlers may move, hide,
// disable or destroy objects; a component that stops being live before its turn is skipped.
class Physics2D : public WorldSystem, public PlaceWatcher {
 public:
  explicit Physics2D(World& world);
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // Colliders join and leave on their own (Collider2D::OnCreate and OnDestroy).
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  // Drops the pairs the collider is in; its next overlap is a new enter.
  void ForgetContacts(const Collider2D& collider);
  // A collider became live or stopped being live (Collider2D::OnEnable and OnDisable): its mark is
  // set again at the next step.
  void LiveChanged(const Collider2D& collider);
  // A collider became a trigger or stopped being one.
  void TriggerChanged() { listChanged_ = true; }
  // The collider's size or offset changed.
  void ShapeChanged(const Collider2D& collider);

  // Holds the two in contact: the pass no longer tests them, and nothing they do is an enter. For a
  // pair whose enters would change nothing, tested every frame for all that (a catch and the hook
  // it hangs from). Released, the pair touches if it overlaps then, as the last step would have
  // found it, so what follows is what would have followed had it been tested all along.
  void HoldContact(Collider2D& a, Collider2D& b);
  // Releases every pair the collider is held in.
  void ReleaseContacts(Collider2D& collider);

  void Step(World& world) override;
  void OnObjectDestroyed(GameObject& object) override;
  void OnPlaceChanged(GameObject& object) override;

  [[nodiscard]] size_t colliderCount() const { return colliders_.size(); }
  // Pairs that overlapped at the last step.
  [[nodiscard]] size_t touchingCount() const { return touching_.size(); }

 private:
  // A pair by collider serials, the lower first.
  struct PairKey {
    uint64_t low;
    uint64_t high;
    friend bool operator==(const PairKey&, const PairKey&) = default;
    friend bool operator<(const PairKey& a, const PairKey& b) {
      return a.low != b.low ? a.low < b.low : a.high < b.high;
    }
  };
  struct Contact {
    PairKey key;
    Collider2D* trigger;
    Collider2D* other;
  };
  struct Enter {
    Collider2D* first;
    Collider2D* second;
    ObjectHandle firstObject;
    ObjectHandle secondObject;
  };
  // A collider with its object, so the pass can fetch both at once.
  struct Listed {
    Collider2D* collider;
    GameObject* object;
  };
  // A trigger's bounds in the space of one parent of other colliders, widened by a margin that
  // covers rounding, so what it rejects the exact test would reject too. Taken along y first, and
  // along x only where something under the parent is near in y.
  struct ParentSpaceCull {
    const GameObject* parent = nullptr;
    bool fresh = true;
    bool usable = false;
    Vec2 min;
    Vec2 max;
  };

  void RebuildList();
  // Sets again the live marks of the colliders reported since the last step (most steps: none).
  void MarkLiveChanged() {
    if (!liveQueued_.empty()) {
      MarkLiveQueued();
    }
  }
  void MarkLiveQueued();
  [[nodiscard]] bool IsListedLive(size_t place) const { return ((liveMarks_[place / 64] >> (place % 64)) & 1U) != 0; }
  // Files again the colliders reported changed since the last step (most steps: none).
  void RefileChanged() {
    if (!changed_.empty()) {
      RefileQueued();
    }
  }
  void RefileQueued();
  // The y interval in its parent's space that the live collider is filed by; false for one kept apart.
  [[nodiscard]] bool FiledInterval(size_t live, float& minY, float& maxY) const;
  // The filed boxes of one group whose interval meets a trigger's window, and the windows that
  // would meet the same ones; unknown until first found, and after anything is filed again.
  struct NearBoxes {
    bool known = false;
    BandIndex::Still still{};
    std::vector<uint32_t> places;  // in order
  };
  // What one trigger may touch, kept from step to step: the colliders kept apart and the boxes near
  // it, less those it passes over without a look (its own place and those of what it is held in
  // contact with, a full hook's catch, and colliders on its own object), and less the triggers
  // listed before it, which meet it from their own turn. Made again only when pairingEdits_ moves.
  struct Meeting {
    uint64_t edits = UINT64_MAX;
    std::vector<uint64_t> held;        // places passed over, as bits like liveMarks_
    std::vector<uint32_t> apart;       // in order
    std::vector<NearBoxes> near;       // by group of bands_
    std::vector<uint32_t> candidates;  // apart and near together, in order
    bool candidatesKnown = false;
  };
  void RenewMeeting(size_t triggerIndex, Meeting& meeting);
  // Whether the trigger may touch the filed or apart collider at this place: not passed over.
  [[nodiscard]] bool MayMeet(size_t triggerIndex, const Meeting& meeting, uint32_t place) const;
  // Brings the boxes near the trigger up to date with its window in each group's parent space
  // (prepared in groupCulls_): looked up again only for a window that has left the still ones.
  void FindNear(size_t triggerIndex, const Shape2D& window, Meeting& meeting);
  // Looks up the boxes of group g near the trigger's window, prepared in `cull`.
  void FindNearIn(size_t g, size_t triggerIndex, const ParentSpaceCull& cull, Meeting& meeting);
  void MergeCandidates(Meeting& meeting);
  void CollectContacts(size_t triggerIndex, Meeting& meeting);
  // Whether a box kept apart (a catch on the hook, turned) lies clearly outside the trigger's window
  // in its parent's space, prepared in `cull` for that parent. Asked first without its turn, which
  // for a shaking catch would mean bringing the shake up to date.
  bool ApartBoxFarOff(const Shape2D& trigger, const Listed& box, ParentSpaceCull& cull);
  // Bounds in a parent's space that the cull's window rejects; a NaN bound rejects nothing.
  static bool OutsideCull(Vec2 min, Vec2 max, const ParentSpaceCull& cull);
  // The live collider's world shape at this step, built once however many triggers meet it (the
  // catches hanging on the hook are met by the hook and by the bottle's trigger).
  const Shape2D& ShapeOf(size_t live);
  // Takes the trigger's bounds along y into `parent`'s space, once for all the colliders under it.
  static void PrepareCull(const Shape2D& trigger, const GameObject* parent, ParentSpaceCull& cull);
  // Then along x, for a usable cull.
  static void CullAlongX(const Shape2D& trigger, ParentSpaceCull& cull);
  // True when this step's contacts are last step's, in the same order, and touching_ was not
  // edited in between: no pair can be new.
  [[nodiscard]] bool SameContactsAsLastStep() const {
    return !touchingEdited_ && std::equal(current_.begin(), current_.end(), lastKeys_.begin(), lastKeys_.end(),
                                          [](const Contact& c, const PairKey& key) { return c.key == key; });
  }
  void Deliver(ObjectHandle receiver, Collider2D& other, ObjectHandle otherObject);

  World& world_;
  std::vector<Collider2D*> colliders_;
  // Colliders joined by their object's place in the world: most objects that go (a dive's fish,
  // whose colliders left as they were destroyed, and pop-ups) have none left to look for.
  std::vector<uint32_t> collidersOnSlot_;
  uint64_t nextSerial_ = 1;
  // The colliders in the order of colliders_, and marks of those live, one bit a place.
  std::vector<Listed> listed_;
  std::vector<uint64_t> liveMarks_;
  bool listChanged_ = true;
  std::vector<uint32_t> liveQueued_;  // places in listed_ whose live mark may be stale
  std::vector<size_t> triggers_;      // places in listed_, live or not
  std::vector<Meeting> meetings_;     // by trigger, as triggers_
  // Moved by whatever changes what a trigger may meet: a hold or release, a box filed again or kept
  // apart, a rebuild of listed_.
  uint64_t pairingEdits_ = 0;
  BandIndex bands_;
  // Places in listed_ whose filing may be stale, each once (by changeQueued_).
  std::vector<uint32_t> changed_;
  std::vector<uint8_t> changeQueued_;
  // Scratch of a step, kept to reuse its memory.
  std::vector<uint32_t> found_;
  std::vector<ParentSpaceCull> groupCulls_;
  std::vector<Shape2D> shapes_;  // by place in listed_, valid where shapeStep_ is step_
  std::vector<uint64_t> shapeStep_;
  uint64_t step_ = 0;
  std::vector<Contact> current_;
  std::vector<PairKey> lastKeys_;  // last step's contacts, in the order they were found
  std::vector<Enter> enters_;
  std::vector<PairKey> touching_;  // sorted
  // touching_ was changed outside a step (a collider forgot its pairs, a held pair was released).
  bool touchingEdited_ = false;
  std::vector<PairKey> nextTouching_;
};

}  // namespace platform
