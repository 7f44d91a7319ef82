#include "platform/scene/game_object.h"

#include <algorithm>
#include <bit>

#include "platform/scene/world.h"

namespace platform {

GameObject::GameObject(World& world, ObjectHandle handle, std::string name)
    : world_(&world), handle_(handle), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) {
    return;
  }
  activeSelf_ = active;
  world_->OnActiveChanged(*this);
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  if (parent == this || parent_ == parent) {
    return;
  }
  CatchUp();
  if (parent != nullptr && parent->motion_ != nullptr) {
    parent->motion_->KeepUp();
  }
  if (placeWatched_) {
    PlaceChanged();
  }
  const Affine oldWorld = LocalToWorld();
  world_->RemoveFromParent(*this);
  parent_ = parent;
  if (parent != nullptr) {
    parent->children_.push_back(this);
    if (pointerTargets_ != 0) {
      parent->CountPointerTargets(static_cast<int32_t>(pointerTargets_));
    }
  } else {
    world_->roots_.push_back(this);
  }
  if (keepWorld) {
    // Position and scale carry over exactly. The angles are kept as they are: the game reparents
    // only objects whose new parent is not rotated relative to the old one.
    localPosition_ = parent != nullptr ? parent->InverseTransformPoint(oldWorld.Translation()) : oldWorld.Translation();
    const Vec3 worldScale = oldWorld.AxisScale();
    const Vec3 parentScale = parent != nullptr ? parent->LocalToWorld().AxisScale() : Vec3{1, 1, 1};
    auto ratio = [](float a, float b) { return b != 0.0F ? a / b : a; };
    localScale_ = {ratio(worldScale.x, parentScale.x), ratio(worldScale.y, parentScale.y),
                   ratio(worldScale.z, parentScale.z)};
    // The old world matrix above was read through the local matrix, which now holds the old place.
    localDirty_ = true;
  }
  MarkWorldDirty();
  world_->OnActiveChanged(*this);
}

int GameObject::SiblingIndex() const {
  const auto& list = parent_ != nullptr ? parent_->children_ : world_->roots_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::SetAsLastSibling() {
  auto& list = parent_ != nullptr ? parent_->children_ : world_->roots_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it != list.end()) {
    list.erase(it);
    list.push_back(this);
  }
}

GameObject* GameObject::Child(std::string_view name) const {
  for (GameObject* c : children_) {
    if (!c->destroyed_ && c->name_ == name) {
      return c;
    }
  }
  return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at != nullptr) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) {
      continue;
    }
    at = at->Child(part);
  }
  return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const GameObject* p = parent_; p != nullptr; p = p->parent_) {
    path = p->name_ + "/" + path;
  }
  return path;
}

void GameObject::SetLocalEulerAngles(Vec3 euler) {
  CatchUp(DeferredMotion::kRotation);
  // The y row of R = Ry * Rx * Rz holds no term of the turn about y: a fish turning round leaves
  // every y in its parent's space where it was. Any change of x or z counts, even of a zero's sign.
  const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
  if (placeWatched_ && (bits(euler.x) != bits(localEuler_.x) || bits(euler.z) != bits(localEuler_.z))) {
    PlaceChanged();
  }
  localEuler_ = euler;
  localDirty_ = true;
  MarkWorldDirty();
}

void GameObject::SetLocalScale(Vec3 s) {
  CatchUp(DeferredMotion::kScale);
  if (placeWatched_) {
    PlaceChanged();
  }
  localScale_ = s;
  localDirty_ = true;
  MarkWorldDirty();
}

void GameObject::SetPosition(Vec3 world) {
  SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(world) : world);
}

const Affine& GameObject::UpdateLocalToWorld() const {
  CatchUp();
  if (worldDirty_) {
    // The local matrix is kept apart: when only an ancestor moved (the view scrolling the whole sea),
    // or only the object's position changed, rebuilding its world matrix is one multiplication.
    if (localDirty_) {
      local_ = Affine::Compose(localPosition_, localEuler_, localScale_);
      localDirty_ = false;
    } else if (translationDirty_) {
      // Moving keeps the rotation and scale: the clean matrix takes the new translation as it is,
      // exactly what composing it again would give. The caught fish hang at fixed angles and move
      // every frame; this spares them their trigonometry.
      local_.m[0][3] = localPosition_.x;
      local_.m[1][3] = localPosition_.y;
      local_.m[2][3] = localPosition_.z;
    }
    translationDirty_ = false;
    if (parent_ != nullptr) {
      Affine::MultiplyInto(parent_->LocalToWorld(), local_, localToWorld_);
      computedSinceFoundDirty_ = true;
      if (!inCleanList_) {
        JoinCleanChildren();
      }
      ++parent_->cleanOnList_;
    } else {
      localToWorld_ = local_;
    }
    worldDirty_ = false;
  }
  return localToWorld_;
}

void GameObject::JoinCleanChildren() const {
  inCleanList_ = true;
  parent_->cleanChildren_.push_back(this);
}

void GameObject::PlaceChanged() {
  placeWatched_ = false;
  if (PlaceWatcher* watcher = world_->placeWatcher()) {
    watcher->OnPlaceChanged(*this);
  }
}

void GameObject::MarkCleanChildrenDirty() const {
  // A clean object may have clean descendants that were computed from it; a dirty one cannot. Every
  // child off the list is dirty already: a child's matrix is computed only when it is dirty, and it
  // joins the list then. A dirty child stays while it is computed again between the walks that find
  // it dirty, so that a child read every frame does not leave and join again each time.
  auto keep = cleanChildren_.begin();
  for (const GameObject* c : cleanChildren_) {
    if (!c->worldDirty_) {
      // Not through MarkWorldDirty: the count it would take the child off is cleared below.
      c->worldDirty_ = true;
      if (c->cleanOnList_ != 0) {
        c->MarkCleanChildrenDirty();
      }
    } else if (c->computedSinceFoundDirty_) {
      c->computedSinceFoundDirty_ = false;
    } else {
      c->inCleanList_ = false;
      continue;
    }
    *keep++ = c;
  }
  cleanChildren_.erase(keep, cleanChildren_.end());
  // Every child is dirty now; one destroyed while clean had left the count too high.
  cleanOnList_ = 0;
}

}  // namespace platform
