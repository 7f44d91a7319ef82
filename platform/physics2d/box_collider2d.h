#pragma once

#include "platform/physics2d/collider2d.h"

namespace platform {

// A rectangle of `size` around the object's position plus `offset`. A rotated object is tested by
// the axis-aligned bounds of its rotated rectangle.
class BoxCollider2D : public Collider2D {
 public:
  void WorldShape(Shape2D& out) const override;
};

}  // namespace platform
