#include "platform/physics2d/box_collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"

namespace platform {

void BoxCollider2D::WorldShape(Shape2D& out) const {
  const GameObject& object = gameObject();
  const GameObject* parent = object.parent();
  const Affine* parentMatrix = parent != nullptr ? &parent->LocalToWorld() : nullptr;
  out.capsule = false;
  if ((parentMatrix == nullptr || parentMatrix->diagonal) && ParentSpaceBounds(out.min, out.max)) {
    // The swimming fish: an unrotated box under an unrotated parent. Its corners go through the
    // parent's matrix, shared by the whole sea, without building the fish's own world matrix. The
    // parent's matrix keeps or swaps the order of the corners along each axis, so the bounds carry
    // over exactly.
    if (parentMatrix != nullptr) {
      const Affine& m = *parentMatrix;
      const float ax = m.m[0][0] * out.min.x + m.m[0][3];
      const float bx = m.m[0][0] * out.max.x + m.m[0][3];
      const float ay = m.m[1][1] * out.min.y + m.m[1][3];
      const float by = m.m[1][1] * out.max.y + m.m[1][3];
      out.min = {std::min(ax, bx), std::min(ay, by)};
      out.max = {std::max(ax, bx), std::max(ay, by)};
    }
    return;
  }
  const Affine& m = object.LocalToWorld();
  const Vec2 extent = size();
  const Vec2 shift = offset();
  const float x0 = shift.x - extent.x * 0.5F;
  const float x1 = shift.x + extent.x * 0.5F;
  const float y0 = shift.y - extent.y * 0.5F;
  const float y1 = shift.y + extent.y * 0.5F;
  if (m.m[0][1] == 0.0F && m.m[1][0] == 0.0F) {
    // No rotation in the plane (the usual case, mirrored fish included): two corners suffice.
    const float ax = m.m[0][0] * x0 + m.m[0][3];
    const float bx = m.m[0][0] * x1 + m.m[0][3];
    const float ay = m.m[1][1] * y0 + m.m[1][3];
    const float by = m.m[1][1] * y1 + m.m[1][3];
    out.min = {std::min(ax, bx), std::min(ay, by)};
    out.max = {std::max(ax, bx), std::max(ay, by)};
    return;
  }
  const Vec3 corners[4] = {m.Apply({x0, y0, 0}), m.Apply({x1, y0, 0}), m.Apply({x0, y1, 0}), m.Apply({x1, y1, 0})};
  out.min = {corners[0].x, corners[0].y};
  out.max = out.min;
  for (const Vec3& c : corners) {
    out.min.x = std::min(out.min.x, c.x);
    out.min.y = std::min(out.min.y, c.y);
    out.max.x = std::max(out.max.x, c.x);
    out.max.y = std::max(out.max.y, c.y);
  }
}

bool BoxCollider2D::TurnedWorldReach(Vec2& min, Vec2& max) const {
  // Turning keeps a corner's distance from the position, and scaling stretches it by at most the
  // larger factor in the plane. A ten-thousandth more than that covers the rounding of this sum and
  // of the world shape.
  constexpr float kRoundingSlack = 1e-4F;
  const GameObject& object = gameObject();
  const Vec3& euler = object.localEulerAngles();
  if (euler.x == 0.0F && euler.z == 0.0F && (euler.y == 0.0F || euler.y == 180.0F)) {
    return false;
  }
  const GameObject* parent = object.parent();
  const Affine identity;
  const Affine& m = parent != nullptr ? parent->LocalToWorld() : identity;
  if (!m.diagonal) {
    return false;
  }
  const Vec3& p = object.localPosition();
  const Vec3& scale = object.localScale();
  const Vec2 extent = size();
  const Vec2 shift = offset();
  const float cornerX = std::abs(shift.x) + 0.5F * std::abs(extent.x);
  const float cornerY = std::abs(shift.y) + 0.5F * std::abs(extent.y);
  const float reach = std::max(std::abs(scale.x), std::abs(scale.y)) * std::sqrt(cornerX * cornerX + cornerY * cornerY);
  const float x = m.m[0][0] * p.x + m.m[0][3];
  const float y = m.m[1][1] * p.y + m.m[1][3];
  const float reachX = std::abs(m.m[0][0]) * reach;
  const float reachY = std::abs(m.m[1][1]) * reach;
  const float rx = reachX + kRoundingSlack * (reachX + std::abs(m.m[0][0] * p.x) + std::abs(m.m[0][3]));
  const float ry = reachY + kRoundingSlack * (reachY + std::abs(m.m[1][1] * p.y) + std::abs(m.m[1][3]));
  min = {x - rx, y - ry};
  max = {x + rx, y + ry};
  return true;
}

}  // namespace platform
