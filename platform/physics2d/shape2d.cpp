/*
 * Decides whether two collider shapes overlap, cheapest test first. ShapesOverlap drops pairs
 * whose bounds are apart, and for two boxes the bounds are the whole answer. A capsule counts as
 * its segment: the squared distance from that to the other shape is compared with the squared
 * radius, which avoids square roots. The distance functions return 0 for segments that cross or
 * enter the box, and otherwise the smallest point distance.
 */
#include "platform/physics2d/shape2d.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float Dot(Vec2 u, Vec2 v) {
  return u.x * v.x + u.y * v.y;
}
Vec2 Sub(Vec2 u, Vec2 v) {
  return {u.x - v.x, u.y - v.y};
}
float Cross(Vec2 o, Vec2 u, Vec2 v) {
  return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
}

float PointSegmentDistanceSq(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = Sub(b, a);
  const float len = Dot(ab, ab);
  // A circle has a == b and so no length; t = 0 then measures to that point instead of dividing by
  // zero.
  float t = len > 0.0F ? Dot(Sub(p, a), ab) / len : 0.0F;
  t = std::clamp(t, 0.0F, 1.0F);
  const Vec2 q{a.x + ab.x * t, a.y + ab.y * t};
  const Vec2 d = Sub(p, q);
  return Dot(d, d);
}

float PointBoxDistanceSq(Vec2 p, Vec2 min, Vec2 max) {
  const float dx = std::max({min.x - p.x, 0.0F, p.x - max.x});
  const float dy = std::max({min.y - p.y, 0.0F, p.y - max.y});
  return dx * dx + dy * dy;
}

// Clips the segment against the box, one pair of sides at a time.
bool SegmentMeetsBox(Vec2 a, Vec2 b, Vec2 min, Vec2 max) {
  float t0 = 0;
  float t1 = 1;
  const float start[2] = {a.x, a.y};
  const float delta[2] = {b.x - a.x, b.y - a.y};
  const float lo[2] = {min.x, min.y};
  const float hi[2] = {max.x, max.y};
  for (int i = 0; i < 2; ++i) {
    if (delta[i] == 0.0F) {
      if (start[i] < lo[i] || start[i] > hi[i]) {
        return false;
      }
      continue;
    }
    float enter = (lo[i] - start[i]) / delta[i];
    float leave = (hi[i] - start[i]) / delta[i];
    // Running towards smaller coordinates, the segment reaches the high side first: from 5 to -5
    // against 0..1 gives 0.5 and 0.4, swapped to 0.4..0.5.
    if (enter > leave) {
      std::swap(enter, leave);
    }
    t0 = std::max(t0, enter);
    t1 = std::min(t1, leave);
    if (t0 > t1) {
      return false;
    }
  }
  return true;
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const float d1 = Cross(c, d, a);
  const float d2 = Cross(c, d, b);
  const float d3 = Cross(a, b, c);
  const float d4 = Cross(a, b, d);
  // The strict signs leave out touching and collinear segments; the endpoint distances in
  // SegmentSegmentDistanceSq cover those.
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool BoundsOverlap(const Shape2D& s, const Shape2D& t) {
  return s.min.x < t.max.x && t.min.x < s.max.x && s.min.y < t.max.y && t.min.y < s.max.y;
}

}  // namespace

float SegmentBoxDistanceSq(Vec2 a, Vec2 b, Vec2 min, Vec2 max) {
  if (SegmentMeetsBox(a, b, min, max)) {
    return 0;
  }
  // Apart, two convex shapes are nearest at a corner of one of them.
  float best = std::min(PointBoxDistanceSq(a, min, max), PointBoxDistanceSq(b, min, max));
  // The ends alone are not enough: for the box (0, 0)..(1, 1) and the segment (0, 3)..(3, 0) they
  // give 4, while the corner (1, 1) gives 0.5.
  const Vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  for (const Vec2& c : corners) {
    best = std::min(best, PointSegmentDistanceSq(c, a, b));
  }
  return best;
}

float SegmentSegmentDistanceSq(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  if (SegmentsCross(a, b, c, d)) {
    return 0;
  }
  return std::min({PointSegmentDistanceSq(a, c, d), PointSegmentDistanceSq(b, c, d), PointSegmentDistanceSq(c, a, b),
                   PointSegmentDistanceSq(d, a, b)});
}

bool ShapesOverlap(const Shape2D& s, const Shape2D& t) {
  if (!BoundsOverlap(s, t)) {
    return false;
  }
  if (!s.capsule && !t.capsule) {
    return true;
  }
  if (s.capsule && t.capsule) {
    // Circles of radius 2 and 3 with centres (3, 4) apart give 25 < 25, so touching is no overlap.
    const float r = s.radius + t.radius;
    return SegmentSegmentDistanceSq(s.a, s.b, t.a, t.b) < r * r;
  }
  const Shape2D& cap = s.capsule ? s : t;
  const Shape2D& box = s.capsule ? t : s;
  // The hook inside a catch that hangs on it, frame after frame: a segment that starts in the box
  // meets it, which is what the clipping would find, at a few comparisons.
  if (cap.a.x >= box.min.x && cap.a.x <= box.max.x && cap.a.y >= box.min.y && cap.a.y <= box.max.y) {
    // The distance is 0 here, so only a zero radius fails, as it would in the comparison below.
    return 0.0F < cap.radius * cap.radius;
  }
  return SegmentBoxDistanceSq(cap.a, cap.b, box.min, box.max) < cap.radius * cap.radius;
}

}  // namespace platform
