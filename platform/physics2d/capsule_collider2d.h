#pragma once

#include "platform/physics2d/collider2d.h"

namespace platform {

enum class CapsuleDirection { Vertical = 0, Horizontal = 1 };

// A rounded rectangle of `size`: a vertical capsule is size.x wide with half-circle ends, size.y tall
// in all. One shorter than it is wide is a circle of the width. Rotation and scale of the object turn
// and stretch it exactly.
class CapsuleCollider2D : public Collider2D {
 public:
  CapsuleCollider2D() : Collider2D(Kind::Capsule) {}

  CapsuleDirection direction = CapsuleDirection::Vertical;

  void WorldShape(Shape2D& out) const override;
};

}  // namespace platform
