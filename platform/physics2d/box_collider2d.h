#pragma once

#include "platform/physics2d/collider2d.h"

namespace platform {

// A rectangle of `size` around the object's position plus `offset`. A rotated object is tested by
// the axis-aligned bounds of its rotated rectangle.
class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() : Collider2D(Kind::Box) {}

  void WorldShape(Shape2D& out) const override;
  // The box in its parent's space, when the object itself is not rotated (turned about y counts as
  // unrotated); false otherwise.
  bool ParentSpaceBounds(Vec2& min, Vec2& max) const;
};

}  // namespace platform
