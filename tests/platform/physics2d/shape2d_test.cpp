/*
 * Checks ShapesOverlap against pairs of boxes and capsules whose answers can be worked out by
 * hand. Each row runs in both argument orders, so the answer must not depend on which shape comes
 * first.
 */
#include "platform/physics2d/shape2d.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Nothing sorts the corners: the lower one must come first.
Shape2D Box(float x0, float y0, float x1, float y1) {
  Shape2D s;
  s.min = {x0, y0};
  s.max = {x1, y1};
  return s;
}

// The bounds are set here by hand and must enclose the rounded ends, so each extreme of the
// segment moves out by r. The hook, {0, -20} to {0, 20} with r 10, gets {-10, -30} to {10, 30}.
Shape2D Capsule(Vec2 a, Vec2 b, float r) {
  Shape2D s;
  s.capsule = true;
  s.a = a;
  s.b = b;
  s.radius = r;
  s.min = {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r};
  s.max = {std::max(a.x, b.x) + r, std::max(a.y, b.y) + r};
  return s;
}

struct OverlapCase {
  const char* what;
  Shape2D s;
  Shape2D t;
  bool overlap;
};

TEST(Shape2D, OverlapTable) {
  const Shape2D hook = Capsule({0, -20}, {0, 20}, 10);  // 20 wide, 60 tall
  // For the two rounded-end rows, measure from {0, 20} to the box's corner: {8, 28} is about 11.3
  // away and misses a radius of 10, {5, 28} about 9.4 and hits.
  const OverlapCase cases[] = {
      {"boxes crossing", Box(0, 0, 10, 10), Box(5, 5, 15, 15), true},
      {"boxes sharing only an edge", Box(0, 0, 10, 10), Box(10, 0, 20, 10), false},
      {"box inside box", Box(0, 0, 100, 100), Box(40, 40, 60, 60), true},
      {"capsule side into box", hook, Box(9, -5, 50, 5), true},
      {"capsule side short of box", hook, Box(11, -5, 50, 5), false},
      // The bounds of the capsule reach the box's corner, its rounded end does not.
      {"box off the rounded end", hook, Box(8, 28, 30, 50), false},
      {"box on the rounded end", hook, Box(5, 28, 30, 50), true},
      {"segment through a box", Capsule({-50, 0}, {50, 0}, 1), Box(-5, -5, 5, 5), true},
      {"capsules side by side", hook, Capsule({19, -20}, {19, 20}, 10), true},
      {"capsules apart", hook, Capsule({21, -20}, {21, 20}, 10), false},
      {"capsules crossing", Capsule({-50, 0}, {50, 0}, 1), hook, true},
      // A catch hanging on the hook holds the capsule's start; only a capsule with no width misses.
      {"capsule starting inside a box", hook, Box(-40, -30, 40, 30), true},
      {"capsule starting on a box's edge", hook, Box(0, -20, 40, 30), true},
      {"flat capsule starting inside a box", Capsule({0, -20}, {0, 20}, 0), Box(-40, -30, 40, 30), false},
  };
  for (const OverlapCase& c : cases) {
    EXPECT_EQ(ShapesOverlap(c.s, c.t), c.overlap) << c.what;
    EXPECT_EQ(ShapesOverlap(c.t, c.s), c.overlap) << c.what << " (swapped)";
  }
}

}  // namespace
}  // namespace platform
