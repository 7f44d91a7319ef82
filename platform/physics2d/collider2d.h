#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics2d/shape2d.h"
#include "platform/scene/component.h"

namespace platform {

class Physics2D;

// Base of the 2D colliders. A collider takes part in trigger contacts while it is live: enabled, on
// an object active in the hierarchy. It joins the world's Physics2D when its object first becomes
// active and leaves it when destroyed.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  // In the object's local units, centred on its position plus `offset`. Set through the setters, so
  // that the physics hears of the change.
  [[nodiscard]] Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  [[nodiscard]] Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  // A trigger reports every collider that comes to overlap it; two plain colliders report nothing.
  [[nodiscard]] bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  // The collider's shape in world units, through the object's transform.
  virtual void WorldShape(Shape2D& out) const = 0;

  void OnCreate() override;
  // Becoming live or not is what the physics keeps its list of live colliders by. A collider that
  // stops being live forgets its contacts at once, so coming back is a new enter even within the
  // same frame. Subclasses that override these call them.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // What the trigger pass may learn without a virtual call: boxes are culled in their parent's space.
  enum class Kind { Box, Capsule };
  explicit Collider2D(Kind kind) : kind_(kind) {}

 private:
  friend class Physics2D;
  Vec2 size_{100, 100};
  Vec2 offset_;
  bool isTrigger_ = false;
  Kind kind_;
  Physics2D* physics_ = nullptr;
  uint64_t serial_ = 0;  // never reused, so contact records cannot mistake a new collider for an old one
  size_t slot_ = 0;
  size_t listIndex_ = 0;           // its place in the physics' list, while it is on it
  uint32_t objectSlot_ = 0;        // its object's place in the world, taken when it joins
  std::vector<Collider2D*> held_;  // the colliders it is held in contact with (Physics2D::HoldContact)
};

}  // namespace platform
