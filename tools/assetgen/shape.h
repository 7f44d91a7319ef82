#pragma once

#include <functional>
#include <vector>

namespace assetgen {

struct Vec2 {
  float x = 0.0F;
  float y = 0.0F;
};

// Axis-aligned bounds in pixel coordinates; drawing never looks outside them.
struct Box {
  float x0 = 0.0F;
  float y0 = 0.0F;
  float x1 = 0.0F;
  float y1 = 0.0F;
};

// A region of the picture described by its signed distance in pixels: negative inside, positive
// outside. Distances give every edge its anti-aliasing for free and make outlines, glows and
// soft shading one subtraction away.
class Shape {
 public:
  using DistanceFn = std::function<float(float x, float y)>;

  Shape(DistanceFn distance, Box bounds);

  static Shape Circle(Vec2 centre, float radius);
  // An ellipse turned by `angle` radians around its centre.
  static Shape Ellipse(Vec2 centre, float radiusX, float radiusY, float angle = 0.0F);
  static Shape RoundedRect(Box box, float radius);
  // A closed polygon; any winding, self-intersections read as even-odd.
  static Shape Polygon(std::vector<Vec2> points);
  // A round-capped line of the given width through all the points.
  static Shape Polyline(std::vector<Vec2> points, float width);
  static Shape Capsule(Vec2 a, Vec2 b, float width);
  // A star with `points` tips between the inner and outer radius, first tip at `angle`.
  static Shape Star(Vec2 centre, int points, float outerRadius, float innerRadius, float angle);
  // Everything on one side of the line through `a` and `b` (the left side walking from a to b
  // in screen coordinates, where y points down).
  static Shape HalfPlane(Vec2 a, Vec2 b, Box bounds);

  [[nodiscard]] float Distance(float x, float y) const { return distance_(x, y); }
  [[nodiscard]] const Box& Bounds() const { return bounds_; }

  // The shape grown (positive) or shrunk (negative) by `amount` pixels on every side.
  [[nodiscard]] Shape Grown(float amount) const;
  [[nodiscard]] Shape Union(const Shape& other) const;
  [[nodiscard]] Shape Intersect(const Shape& other) const;
  [[nodiscard]] Shape Subtract(const Shape& other) const;
  // The band of `width` pixels centred on the shape's edge.
  [[nodiscard]] Shape Ring(float width) const;
  [[nodiscard]] Shape Translated(float dx, float dy) const;

 private:
  DistanceFn distance_;
  Box bounds_;
};

}  // namespace assetgen
