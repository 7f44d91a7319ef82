#pragma once

#include "platform/core/math.h"

namespace platform {

// A collider as the trigger test sees it, in world units on the canvas plane: an axis-aligned box,
// or a capsule (a segment grown by a radius). `min` and `max` bound either shape.
struct Shape2D {
  bool capsule = false;
  Vec2 min;
  Vec2 max;
  Vec2 a;  // capsule segment; a == b for a circle
  Vec2 b;
  float radius = 0;
};

// Whether two shapes share some area; shapes that only touch along an edge do not overlap.
[[nodiscard]] bool ShapesOverlap(const Shape2D& s, const Shape2D& t);

// Squared distance between a segment and an axis-aligned box (0 when they meet).
[[nodiscard]] float SegmentBoxDistanceSq(Vec2 a, Vec2 b, Vec2 min, Vec2 max);
// Squared distance between two segments (0 when they meet).
[[nodiscard]] float SegmentSegmentDistanceSq(Vec2 a, Vec2 b, Vec2 c, Vec2 d);

}  // namespace platform
