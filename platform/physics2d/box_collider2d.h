#pragma once

#include <algorithm>
#include <cmath>

#include "platform/physics2d/collider2d.h"
#include "platform/scene/game_object.h"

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
  // Only the x interval of those bounds, as they give it: what is left to look at for a box whose
  // y interval is known to meet the trigger's.
  bool ParentSpaceX(float& minX, float& maxX) const;
  // A square in its parent's space that holds the box however the object is turned, found without
  // looking at the turn: a catch on the hook, rotated and shaking, is met by the bottle's trigger
  // every frame, and bringing its shake up to date to learn it lies far off was most of that cost.
  // NaN when a part it is built from is; then it rejects nothing.
  void ParentSpaceReach(Vec2& min, Vec2& max) const;
  // World bounds that hold the box however it is turned, found without its turn, for a box turned in
  // the plane under an unturned parent: the bottle under the sea is a trigger, and most frames
  // nothing comes near enough to need its world matrix. False for any other box, whose world shape
  // is cheap. NaN when anything it is built from is; then it rejects nothing.
  bool TurnedWorldReach(Vec2& min, Vec2& max) const;
};

namespace box_shape {

// Unturned in the plane: not rotated about x or z, and about y by nothing or a half turn.
inline bool FacesTheView(const Vec3& euler) {
  return euler.x == 0.0F && euler.z == 0.0F && (euler.y == 0.0F || euler.y == 180.0F);
}

// The box's ends along one axis of its parent's space: `at` is the object's place on it, `scale` its
// scale along it (turned round by a half turn about y for x).
inline void Span(float at, float scale, float shift, float extent, float& lo, float& hi) {
  const float a = at + scale * (shift - extent * 0.5F);
  const float b = at + scale * (shift + extent * 0.5F);
  lo = std::min(a, b);
  hi = std::max(a, b);
}

}  // namespace box_shape

// Inline: the trigger pass asks it of every fish in the sea, every frame.
inline bool BoxCollider2D::ParentSpaceBounds(Vec2& min, Vec2& max) const {
  const GameObject& object = gameObject();
  const Vec3& euler = object.localEulerAngles();
  if (!box_shape::FacesTheView(euler)) {
    return false;
  }
  const Vec3& p = object.localPosition();
  const Vec3& scale = object.localScale();
  const Vec2 extent = size();
  const Vec2 shift = offset();
  box_shape::Span(p.x, euler.y == 0.0F ? scale.x : -scale.x, shift.x, extent.x, min.x, max.x);
  box_shape::Span(p.y, scale.y, shift.y, extent.y, min.y, max.y);
  return true;
}

inline bool BoxCollider2D::ParentSpaceX(float& minX, float& maxX) const {
  const GameObject& object = gameObject();
  const Vec3& euler = object.localEulerAngles();
  if (!box_shape::FacesTheView(euler)) {
    return false;
  }
  const Vec3& p = object.localPosition();
  const Vec3& scale = object.localScale();
  box_shape::Span(p.x, euler.y == 0.0F ? scale.x : -scale.x, offset().x, size().x, minX, maxX);
  return true;
}

inline void BoxCollider2D::ParentSpaceReach(Vec2& min, Vec2& max) const {
  // What the turn and the scale do to a corner, taken large: turning keeps its length and scaling
  // stretches it by at most the largest factor, both below the sums used here. A ten-thousandth more
  // than that covers the rounding of both this sum and the world shape.
  constexpr float kRoundingSlack = 1e-4F;
  const GameObject& object = gameObject();
  const Vec3& p = object.localPosition();
  const Vec3& scale = object.localScale();
  const Vec2 extent = size();
  const Vec2 shift = offset();
  const float stretch = std::abs(scale.x) + std::abs(scale.y) + std::abs(scale.z);
  const float corner = std::abs(shift.x) + std::abs(shift.y) + 0.5F * (std::abs(extent.x) + std::abs(extent.y));
  const float reach = stretch * corner;
  const float r = reach + kRoundingSlack * (reach + std::abs(p.x) + std::abs(p.y));
  min = {p.x - r, p.y - r};
  max = {p.x + r, p.y + r};
}

}  // namespace platform
