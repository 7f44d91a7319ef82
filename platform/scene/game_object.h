#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/block_pool.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {

class World;

// Motion an object owes and applies only when someone looks: the fish swimming in the sea, most of
// which nobody looks at in a frame. Before the object's transform is read or written the owed
// motion is applied, so every reader sees what the object would show had it moved every frame.
//
// The motion follows a count of frames kept by its owner (a fish's school, a tween) and is owed
// whenever the count has moved on since it was last applied. That test is made inline before each look, so the many
// looks at an object that owes nothing (a catch on the hook, a fish already brought up to date this frame) cost no
// call.
//
// A motion says which parts of the transform it changes; a look at only the others (the hook
// setting where its catch hangs, while the catch's shake waits) does not wait for it.
class DeferredMotion {
 public:
  enum Part : uint8_t { kPosition = 1, kRotation = 2, kScale = 4, kWhole = 7 };

  [[nodiscard]] bool Owes() const { return *clock_ != appliedAt_; }
  [[nodiscard]] bool Owes(uint8_t parts) const { return (moves_ & parts) != 0 && Owes(); }
  [[nodiscard]] uint8_t moves() const { return moves_; }
  // Applies what is owed; the transform is read or written next. May read and write it itself.
  virtual void CatchUp() = 0;
  // The object got a child, whose cached world matrix would not see motion applied late, or another
  // motion takes the object's place for late motion: from now on this one is applied as it happens.
  virtual void KeepUp() = 0;
  // A late place in front (GameObject::PutInFront) hears here that the object took it away.
  virtual void LeftFront() {}

 protected:
  explicit DeferredMotion(uint8_t moves) : moves_(moves) {}
  ~DeferredMotion() = default;
  // Follows `clock` (null: nothing is ever owed), up to date as of its present count.
  void Follow(const uint64_t* clock) {
    clock_ = clock != nullptr ? clock : &kStill;
    appliedAt_ = *clock_;
  }
  // Owed at every look: a late place in front of another motion (GameObject::PutInFront) asks it
  // at each look, and keeps its own count.
  void OweAtEveryLook() {
    clock_ = &kEveryLook;
    appliedAt_ = 0;
  }
  // For a late place in front: the object's own late motion behind it, and the parts the present
  // look reads or writes (read it first: the looks of the motion behind set it again).
  [[nodiscard]] DeferredMotion* behind() const { return behind_; }
  [[nodiscard]] uint8_t lookedAt() const { return lookedAt_; }
  [[nodiscard]] bool inFront() const { return inFront_; }
  // Frames owed, which are then counted as applied.
  uint64_t TakeOwed() {
    const uint64_t owed = *clock_ - appliedAt_;
    appliedAt_ = *clock_;
    return owed;
  }

 private:
  // The count that never moves, followed when there is no clock: a look need not ask for null first.
  static constexpr uint64_t kStill = 0;
  static constexpr uint64_t kEveryLook = 1;
  friend class GameObject;
  const uint64_t* clock_ = &kStill;
  uint64_t appliedAt_ = 0;
  DeferredMotion* behind_ = nullptr;
  uint8_t moves_;  // Part bits
  uint8_t lookedAt_ = kWhole;
  bool inFront_ = false;
};

// A scene object: a name, an active flag, a layer, a place in the hierarchy, a transform and its
// components. Objects are created, parented and destroyed through the World.
class alignas(64) GameObject : public PooledAllocation {
 public:
  GameObject(World& world, ObjectHandle handle, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  [[nodiscard]] const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  [[nodiscard]] ObjectHandle handle() const { return handle_; }
  [[nodiscard]] World& world() const { return *world_; }
  [[nodiscard]] Ref<GameObject> ref() { return {world_, handle_, this}; }

  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
  // Shows or hides the object; components below it are enabled or disabled as their visibility
  // changes.
  void SetActive(bool active);

  // Hierarchy.
  [[nodiscard]] GameObject* parent() const { return parent_; }
  [[nodiscard]] const std::vector<GameObject*>& children() const { return children_; }
  // With keepWorld the object keeps its world position, rotation and scale under the new parent.
  void SetParent(GameObject* parent, bool keepWorld);
  [[nodiscard]] int SiblingIndex() const;
  void SetAsLastSibling();
  [[nodiscard]] GameObject* Child(std::string_view name) const;
  // Follows a path of child names separated by '/'.
  [[nodiscard]] GameObject* Find(std::string_view path) const;
  // The path from the scene root, e.g. "Canvas/Main/gofish".
  [[nodiscard]] std::string Path() const;

  // Transform. Rotation is in Euler degrees.
  [[nodiscard]] const Vec3& localPosition() const {
    CatchUp(DeferredMotion::kPosition);
    return localPosition_;
  }
  [[nodiscard]] const Vec3& localEulerAngles() const {
    CatchUp(DeferredMotion::kRotation);
    return localEuler_;
  }
  [[nodiscard]] const Vec3& localScale() const {
    CatchUp(DeferredMotion::kScale);
    return localScale_;
  }
  // Inline, and touching only the object's first cache line: hundreds of fish move every frame. A
  // sideways move never wakes the place watch.
  void SetLocalPosition(Vec3 p) {
    CatchUp(DeferredMotion::kPosition);
    if (placeWatched_ && p.y != localPosition_.y) {
      PlaceChanged();
    }
    localPosition_ = p;
    translationDirty_ = true;
    if (!worldDirty_) {
      MarkWorldDirty();
    }
  }
  void SetLocalEulerAngles(Vec3 euler);
  void SetLocalScale(Vec3 s);
  [[nodiscard]] Vec3 position() const { return LocalToWorld().Translation(); }
  void SetPosition(Vec3 world);
  // Inline while nothing has moved since it was last worked out: a frame asks a few dozen times.
  [[nodiscard]] const Affine& LocalToWorld() const {
    if (!worldDirty_ && (motion_ == nullptr || !motion_->Owes())) {
      return localToWorld_;
    }
    return UpdateLocalToWorld();
  }
  // The x and y scale and translation of the world matrix when the object is unrotated (turned
  // about y counts as unrotated) and so is its parent's world matrix: the very products
  // LocalToWorld makes, read from the object's first cache line and the parent's matrix, without
  // building the object's own matrix or keeping it. False otherwise, and nothing is set.
  // Inline: the player's eye and the pop-ups take the bounds of hundreds of fish a second.
  bool UnrotatedWorldXY(float& scaleX, float& moveX, float& scaleY, float& moveY) const {
    CatchUp();
    const Vec3& e = localEuler_;
    if (e.x != 0.0F || e.z != 0.0F || (e.y != 0.0F && e.y != 180.0F)) {
      return false;
    }
    // As Affine::Compose builds an unrotated local matrix, and the diagonal product takes it on.
    const float localScaleX = localScale_.x * (e.y == 0.0F ? 1.0F : -1.0F);
    if (parent_ == nullptr) {
      scaleX = localScaleX;
      moveX = localPosition_.x;
      scaleY = localScale_.y;
      moveY = localPosition_.y;
      return true;
    }
    const Affine& p = parent_->LocalToWorld();
    if (!p.diagonal) {
      return false;
    }
    scaleX = p.m[0][0] * localScaleX;
    moveX = p.m[0][0] * localPosition_.x + p.m[0][3];
    scaleY = p.m[1][1] * localScale_.y;
    moveY = p.m[1][1] * localPosition_.y + p.m[1][3];
    return true;
  }
  // Asks the world's place watcher (World::SetPlaceWatcher) to be told, once, of the next change to
  // what the object's extent along y in its parent's space is built from: its local y, its rotation
  // about x or z, its scale or its parent. The watch is then spent; the watcher sets it again when
  // it wants more.
  void WatchPlace() {
    if (motion_ != nullptr && motion_->inFront_) {
      TakeFront();  // the watcher hears of every move of a watched place as it happens
    }
    placeWatched_ = true;
  }
  [[nodiscard]] Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
  [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const { return LocalToWorld().InverseApply(world); }
  // Owed motion is applied before each read or write of the transform (null for none). An object has
  // room for one: a new one makes the present one keep up (which may leave the place first). The
  // object does not own it; whoever sets it clears it before going away.
  //
  // A late place may stand in front of the object's own late motion (the hook's hanging of a catch,
  // in front of the catch's shake): looks ask it, and it asks the one behind. While it stands, the
  // two calls below deal with the one behind, so that one's owner need not know. It steps aside for
  // a motion behind that moves the object too, and for a place watch.
  void SetDeferredMotion(DeferredMotion* motion) {
    if (motion_ != nullptr && motion_->inFront_ && motion != nullptr &&
        (motion->moves_ & DeferredMotion::kPosition) != 0) {
      TakeFront();
    }
    DeferredMotion*& own = motion_ != nullptr && motion_->inFront_ ? motion_->behind_ : motion_;
    if (motion != nullptr && own != nullptr && own != motion) {
      own->KeepUp();
    }
    // Asked again: the call above may have taken the late place away.
    DeferredMotion*& now = motion_ != nullptr && motion_->inFront_ ? motion_->behind_ : motion_;
    now = motion;
  }
  [[nodiscard]] DeferredMotion* deferredMotion() const {
    return motion_ != nullptr && motion_->inFront_ ? motion_->behind_ : motion_;
  }
  // Sets a late place in front of the object's own late motion, which must not move the object.
  void PutInFront(DeferredMotion& place) {
    place.behind_ = motion_;
    place.inFront_ = true;
    motion_ = &place;
  }
  // Takes the late place away, with the position it owes applied first; the motion behind stays.
  void TakeFront() {
    DeferredMotion* place = motion_;
    place->lookedAt_ = DeferredMotion::kPosition;
    place->CatchUp();
    motion_ = place->behind_;
    place->behind_ = nullptr;
    place->inFront_ = false;
    place->LeftFront();
  }
  [[nodiscard]] bool placeWatched() const { return placeWatched_; }

  // Components.
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Room for `count` components in all, for a builder that knows how many the object will carry.
  void ReserveComponents(size_t count) { components_.reserve(count); }
  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = c->template As<T>()) {
        return t;
      }
    }
    return nullptr;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) {
      return nullptr;
    }
    if (T* t = GetComponent<T>()) {
      return t;
    }
    for (GameObject* child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
        return t;
      }
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) {
      return;
    }
    for (const auto& c : components_) {
      if (auto* t = c->template As<T>()) {
        out.push_back(t);
      }
    }
    for (GameObject* child : children_) {
      child->GetComponentsInChildren(out, includeInactive);
    }
  }

  [[nodiscard]] bool destroyed() const { return destroyed_; }
  // How many components on this object and below it take the pointer when live: where none do, the
  // pointer need not look.
  [[nodiscard]] uint32_t pointerTargets() const { return pointerTargets_; }

 private:
  friend class World;
  friend class Component;
  // Adds to the count of pointer targets here and on every ancestor.
  void CountPointerTargets(int32_t delta) {
    for (GameObject* o = this; o != nullptr; o = o->parent_) {
      o->pointerTargets_ += static_cast<uint32_t>(delta);
    }
  }
  // Only the cached world matrices change: const, so a child read through LocalToWorld can be marked.
  // Inline up to the clean children, which most objects that move (a fish, a catch) do not have.
  void MarkWorldDirty() const {
    if (worldDirty_) {
      return;
    }
    worldDirty_ = true;
    if (inCleanList_) {
      --parent_->cleanOnList_;
    }
    if (cleanOnList_ != 0) {
      MarkCleanChildrenDirty();
    }
  }
  void MarkCleanChildrenDirty() const;
  // Spends the place watch and tells the watcher.
  void PlaceChanged();
  // LocalToWorld when a motion is owed or the matrix is stale.
  const Affine& UpdateLocalToWorld() const;
  // Goes on the parent's list of read children. Out of line, and kept out of UpdateLocalToWorld: a
  // list that grows would have that function, which the hook runs a dozen times a frame, save and
  // restore every register on each call.
  [[gnu::noinline]] void JoinCleanChildren() const;
  // Applies owed motion that changes any of `parts`.
  void CatchUp(uint8_t parts = DeferredMotion::kWhole) const {
    if (motion_ != nullptr && motion_->Owes(parts)) {
      motion_->lookedAt_ = parts;
      motion_->CatchUp();
    }
  }

  // What the trigger pass and the swimming fish read every frame, together at the front so that
  // one cache line holds it (the object is aligned to one).
  GameObject* parent_ = nullptr;
  Vec3 localPosition_;
  Vec3 localEuler_;
  Vec3 localScale_{1, 1, 1};
  bool activeInHierarchy_ = false;
  // Set by a change of rotation or scale; a change of position alone sets translationDirty_, and
  // the next world matrix takes the new translation into the clean local matrix.
  mutable bool localDirty_ = true;
  mutable bool translationDirty_ = false;
  mutable bool worldDirty_ = true;
  // On its parent's list of read children (cleanChildren_).
  mutable bool inCleanList_ = false;
  bool activeSelf_ = true;
  // Here, not further down, so that SetLocalPosition reads one cache line (see WatchPlace).
  bool placeWatched_ = false;
  // The world matrix was worked out since the parent's list was last walked and found this object
  // dirty (MarkCleanChildrenDirty).
  mutable bool computedSinceFoundDirty_ = false;
  // How many children on the list (cleanChildren_) may be clean, never fewer than there are: a move
  // walks the list only when one is. The line end, moved by its tween after the hook reads it, is
  // dirty whenever the view or the hook moves, and so the hook's list is then not walked at all.
  mutable uint32_t cleanOnList_ = 0;
  // Asked before any of the above is read: in the same line, the last eight bytes of it.
  DeferredMotion* motion_ = nullptr;

  World* world_;
  ObjectHandle handle_;
  bool destroyed_ = false;
  bool building_ = true;  // made, but its hooks have not run yet (World::Activate)
  int layer_ = 0;
  uint32_t pointerTargets_ = 0;
  std::vector<GameObject*> children_;
  // The children whose world matrices were computed lately: every child whose matrix is clean is
  // here, so a move marks only these dirty, and the view scrolling a sea of 255 fish visits the few
  // whose matrices someone reads (the hook, the catches on it), not every fish. Those read every
  // frame stay on it rather than leave at each move and join again at the next read; a child left
  // dirty and not computed between two walks of the list leaves at the second. A child is on it once, by
  // inCleanList_.
  mutable std::vector<const GameObject*> cleanChildren_;
  mutable Affine local_;
  mutable Affine localToWorld_;
  std::string name_;
  std::vector<std::unique_ptr<Component>> components_;
};

inline bool Component::IsLive() const {
  return enabled_ && !destroyed_ && object_->activeInHierarchy();
}

inline void Component::UpdateFrameReady() {
  frameReady_ = started_ && IsLive();
}

// A checked reference to a component, for holding it past the current call (a tween action, an ad
// callback): it reads as null once the component's object is destroyed.
template <class T>
Ref<T> RefTo(T& component) {
  return Ref<T>(&component.world(), component.gameObject().handle(), &component);
}

// Shows or hides an object that a scene may leave unset.
inline void SetActiveIfAny(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) {
    o->SetActive(active);
  }
}

}  // namespace platform
