/*
 * Builds regions as functions that return a signed distance, each paired with a box bounding where
 * the region can show. The factories derive both from geometry, while the operators wrap copies of
 * their operands' functions in a new one, so a combined shape owns its whole chain and can outlive
 * its operands. No distance is worked out until Distance is called, which runs down the chain for
 * that one point. Function and box must change together, because drawing stays inside the box.
 */
#include "shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace assetgen {
namespace {

float Length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

// Projects p onto the line through a and b and clamps t to the segment, so points past an end
// measure to that end. A zero-length segment takes t = 0, the distance to a.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const float ex = b.x - a.x;
  const float ey = b.y - a.y;
  const float wx = p.x - a.x;
  const float wy = p.y - a.y;
  const float len2 = ex * ex + ey * ey;
  const float t = len2 > 0.0F ? std::clamp((wx * ex + wy * ey) / len2, 0.0F, 1.0F) : 0.0F;
  return Length(wx - ex * t, wy - ey * t);
}

Box BoundsOf(const std::vector<Vec2>& points, float pad) {
  // The inverted start lets the first point set all four sides; an empty list leaves the box
  // inverted.
  Box box{1e9F, 1e9F, -1e9F, -1e9F};
  for (const Vec2& p : points) {
    box.x0 = std::min(box.x0, p.x);
    box.y0 = std::min(box.y0, p.y);
    box.x1 = std::max(box.x1, p.x);
    box.y1 = std::max(box.y1, p.y);
  }
  return {box.x0 - pad, box.y0 - pad, box.x1 + pad, box.y1 + pad};
}

Box Merge(const Box& a, const Box& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Boxes that do not meet give an inverted result, with x0 above x1 or y0 above y1.
Box Overlap(const Box& a, const Box& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

}  // namespace

Shape::Shape(DistanceFn distance, Box bounds) : distance_(std::move(distance)), bounds_(bounds) {}

Shape Shape::Circle(Vec2 centre, float radius) {
  return Shape([centre, radius](float x, float y) { return Length(x - centre.x, y - centre.y) - radius; },
               {centre.x - radius - 1, centre.y - radius - 1, centre.x + radius + 1, centre.y + radius + 1});
}

Shape Shape::Ellipse(Vec2 centre, float radiusX, float radiusY, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  // The larger radius is used both ways so the box holds the ellipse at any angle.
  const float reach = std::max(radiusX, radiusY) + 1;
  return Shape(
      [=](float x, float y) {
        const float dx = x - centre.x;
        const float dy = y - centre.y;
        const float px = dx * c + dy * s;
        const float py = -dx * s + dy * c;
        // First-order distance estimate: exact on the edge, which is all anti-aliasing needs.
        const float k0 = Length(px / radiusX, py / radiusY);
        // With radiusX 8, a point 16 along that axis has k0 = 2 and k1 = 16 / 64 = 0.25, so the
        // result is 2 * 1 / 0.25 = 8. At the centre k1 is zero, hence the separate return.
        const float k1 = Length(px / (radiusX * radiusX), py / (radiusY * radiusY));
        if (k1 <= 0.0F) {
          return -std::min(radiusX, radiusY);
        }
        return k0 * (k0 - 1.0F) / k1;
      },
      {centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach});
}

Shape Shape::RoundedRect(Box box, float radius) {
  const float cx = (box.x0 + box.x1) * 0.5F;
  const float cy = (box.y0 + box.y1) * 0.5F;
  const float hx = (box.x1 - box.x0) * 0.5F;
  const float hy = (box.y1 - box.y0) * 0.5F;
  // A radius beyond half the shorter side is cut to it: a 10 by 4 box with radius 5 gets r = 2 and
  // becomes a pill.
  const float r = std::min({radius, hx, hy});
  return Shape(
      [=](float x, float y) {
        const float qx = std::abs(x - cx) - (hx - r);
        const float qy = std::abs(y - cy) - (hy - r);
        return Length(std::max(qx, 0.0F), std::max(qy, 0.0F)) + std::min(std::max(qx, qy), 0.0F) - r;
      },
      {box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1});
}

Shape Shape::Polygon(std::vector<Vec2> points) {
  // The bounds must be taken before the lambda moves the points away.
  const Box bounds = BoundsOf(points, 1.0F);
  return Shape(
      [pts = std::move(points)](float x, float y) {
        const std::size_t n = pts.size();
        if (n < 3) {
          return 1e9F;
        }
        float best = 1e18F;
        bool inside = false;
        // j trails i by one corner, so the first pass handles the closing edge from last to first.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
          const Vec2 a = pts[i];
          const Vec2 b = pts[j];
          const float d = SegmentDistance({x, y}, a, b);
          best = std::min(best, d);
          // Each edge crossed to the right of the point flips `inside`. The uneven comparison
          // counts a shared corner once and skips horizontal edges, which also keeps the division
          // away from zero.
          if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
          }
        }
        return inside ? -best : best;
      },
      bounds);
}

Shape Shape::Polyline(std::vector<Vec2> points, float width) {
  const float r = width * 0.5F;
  const Box bounds = BoundsOf(points, r + 1.0F);
  return Shape(
      [pts = std::move(points), r](float x, float y) {
        float best = 1e18F;
        for (std::size_t i = 1; i < pts.size(); ++i) {
          best = std::min(best, SegmentDistance({x, y}, pts[i - 1], pts[i]));
        }
        // One point has no segment, so it becomes a round dot.
        if (pts.size() == 1) {
          best = Length(x - pts[0].x, y - pts[0].y);
        }
        return best - r;
      },
      bounds);
}

Shape Shape::Capsule(Vec2 a, Vec2 b, float width) {
  return Polyline({a, b}, width);
}

Shape Shape::Star(Vec2 centre, int points, float outerRadius, float innerRadius, float angle) {
  std::vector<Vec2> corners;
  const int count = std::max(points, 2) * 2;
  for (int i = 0; i < count; ++i) {
    const float r = (i % 2 == 0) ? outerRadius : innerRadius;
    const float t = angle + static_cast<float>(i) * std::numbers::pi_v<float> * 2.0F / static_cast<float>(count);
    corners.push_back({centre.x + r * std::cos(t), centre.y + r * std::sin(t)});
  }
  return Polygon(std::move(corners));
}

Shape Shape::HalfPlane(Vec2 a, Vec2 b, Box bounds) {
  // The floor avoids dividing by zero when a and b coincide.
  const float len = std::max(Length(b.x - a.x, b.y - a.y), 1e-6F);
  // Outward normal points to the right of the walk, so the left side reads negative.
  const float nx = -(b.y - a.y) / len;
  const float ny = (b.x - a.x) / len;
  return Shape([=](float x, float y) { return (x - a.x) * nx + (y - a.y) * ny; }, bounds);
}

Shape Shape::Grown(float amount) const {
  const Box b = bounds_;
  return Shape([fn = distance_, amount](float x, float y) { return fn(x, y) - amount; },
               {b.x0 - amount, b.y0 - amount, b.x1 + amount, b.y1 + amount});
}

Shape Shape::Union(const Shape& other) const {
  return Shape([a = distance_, b = other.distance_](float x, float y) { return std::min(a(x, y), b(x, y)); },
               Merge(bounds_, other.bounds_));
}

Shape Shape::Intersect(const Shape& other) const {
  return Shape([a = distance_, b = other.distance_](float x, float y) { return std::max(a(x, y), b(x, y)); },
               Overlap(bounds_, other.bounds_));
}

Shape Shape::Subtract(const Shape& other) const {
  // Negating b turns its outside into its inside. Cutting cannot enlarge the shape, so its own box
  // still fits.
  return Shape([a = distance_, b = other.distance_](float x, float y) { return std::max(a(x, y), -b(x, y)); }, bounds_);
}

Shape Shape::Ring(float width) const {
  const float half = width * 0.5F;
  const Box b = bounds_;
  // Folding the distance at the edge makes both sides positive: width 20 on a circle of radius 72
  // covers radii 62 to 82.
  return Shape([fn = distance_, half](float x, float y) { return std::abs(fn(x, y)) - half; },
               {b.x0 - half, b.y0 - half, b.x1 + half, b.y1 + half});
}

Shape Shape::Translated(float dx, float dy) const {
  const Box b = bounds_;
  // The sample point moves the opposite way to the shape.
  return Shape([fn = distance_, dx, dy](float x, float y) { return fn(x - dx, y - dy); },
               {b.x0 + dx, b.y0 + dy, b.x1 + dx, b.y1 + dy});
}

}  // namespace assetgen
