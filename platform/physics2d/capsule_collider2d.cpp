/*
 * Builds a capsule's world shape, a segment from a to b with a radius and the bounds around both,
 * from its size, offset, direction and the object's matrix. WorldShape fetches the matrix on each
 * call, but builds again only when the input bits differ from those of the kept shape.
 */
#include "platform/physics2d/capsule_collider2d.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/scene/game_object.h"

namespace platform {

void CapsuleCollider2D::WorldShape(Shape2D& out) const {
  const Affine& m = gameObject().LocalToWorld();
  const Inputs inputs = ShapeInputs(m);
  // A fresh madeFrom_ is all zeros, which a real set of inputs could equal, so made_ tells whether
  // a shape exists yet.
  if (!made_ || inputs != madeFrom_) {
    BuildWorldShape(m, madeShape_);
    madeFrom_ = inputs;
    made_ = true;
  }
  out = madeShape_;
}

CapsuleCollider2D::Inputs CapsuleCollider2D::ShapeInputs(const Affine& m) const {
  // Compared as bits, a NaN equals itself and does not force a build on every call.
  const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
  const Vec2 extent = size();
  const Vec2 shift = offset();
  return {bits(m.m[0][0]),
          bits(m.m[0][1]),
          bits(m.m[0][2]),
          bits(m.m[0][3]),
          bits(m.m[1][0]),
          bits(m.m[1][1]),
          bits(m.m[1][2]),
          bits(m.m[1][3]),
          bits(extent.x),
          bits(extent.y),
          bits(shift.x),
          bits(shift.y),
          static_cast<uint32_t>(direction)};
}

void CapsuleCollider2D::BuildWorldShape(const Affine& m, Shape2D& out) const {
  const Vec2 shift = offset();
  const Vec3 c = m.Apply({shift.x, shift.y, 0});
  // The local x and y axes as they land on the canvas plane.
  const Vec2 axisX{m.m[0][0], m.m[1][0]};
  const Vec2 axisY{m.m[0][1], m.m[1][1]};
  const bool vertical = direction == CapsuleDirection::Vertical;
  const Vec2 across = vertical ? axisX : axisY;
  const Vec2 along = vertical ? axisY : axisX;
  const float acrossLen = Hypot(across.x, across.y);
  const float alongLen = Hypot(along.x, along.y);
  const Vec2 extent = size();
  const float width = std::abs(vertical ? extent.x : extent.y);
  const float length = std::abs(vertical ? extent.y : extent.x);

  out.capsule = true;
  out.radius = width * 0.5F * acrossLen;
  // Vertical, 40 by 100, unscaled: radius 20, half 30, so 100 tall in all. At 100 by 40 the radius
  // is 50 and half stops at 0, leaving a circle.
  const float half = std::max(0.0F, length * 0.5F * alongLen - out.radius);
  // An axis scaled to nothing has no direction; zero avoids dividing by its length.
  const Vec2 dir = alongLen > 0.0F ? Vec2{along.x / alongLen, along.y / alongLen} : Vec2{0, 0};
  out.a = {c.x - dir.x * half, c.y - dir.y * half};
  out.b = {c.x + dir.x * half, c.y + dir.y * half};
  out.min = {std::min(out.a.x, out.b.x) - out.radius, std::min(out.a.y, out.b.y) - out.radius};
  out.max = {std::max(out.a.x, out.b.x) + out.radius, std::max(out.a.y, out.b.y) + out.radius};
}

}  // namespace platform
