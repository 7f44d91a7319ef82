#pragma once

#include <array>
#include <cstdint>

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

  // Made again only when what it is made from changes: the hook keeps its place on the screen while
  // the sea scrolls past it, so its shape is the same frame after frame.
  void WorldShape(Shape2D& out) const override;

 private:
  // The bits of everything the shape is made from: the first two rows of the world matrix, the size,
  // the offset and the direction. The same bits make the same shape.
  using Inputs = std::array<uint32_t, 13>;
  [[nodiscard]] Inputs ShapeInputs(const Affine& m) const;
  void BuildWorldShape(const Affine& m, Shape2D& out) const;

  mutable bool made_ = false;
  mutable Inputs madeFrom_{};
  mutable Shape2D madeShape_;
};

}  // namespace platform
