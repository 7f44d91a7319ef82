// A rectangle's world bounds against its four corners put through the world matrix one by one:
// unrotated objects take a shorter way there, which must give the same floats to the bit, the sign
// of a zero included (the simulator's eye and the pointer read them). The origin found with them is
// the object's position, likewise, and the pointer's test agrees with the bounds on their very edges.
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/platform/scene/test_components.h"

namespace scene_test {
namespace {

// The reference result. With size (148, 86) and pivot (0, 0.5) the local corners run from x -0 to
// 148 and y -43 to 43. The bounds start from the first corner, and std::min and std::max keep
// their first argument on a tie, so the order of corners and arguments decides which sign a zero
// bound gets. Changing either can change the expected bits.
void CornerBounds(const platform::RectTransform& rect, platform::Vec2& min, platform::Vec2& max) {
  const platform::Affine& m = rect.gameObject().LocalToWorld();
  const float x0 = -rect.pivot.x * rect.size.x;
  const float y0 = -rect.pivot.y * rect.size.y;
  const float x1 = x0 + rect.size.x;
  const float y1 = y0 + rect.size.y;
  const platform::Vec3 corners[4] = {m.Apply({x0, y0, 0}), m.Apply({x1, y0, 0}), m.Apply({x0, y1, 0}),
                                     m.Apply({x1, y1, 0})};
  min = {corners[0].x, corners[0].y};
  max = min;
  for (const platform::Vec3& c : corners) {
    min = {std::min(min.x, c.x), std::min(min.y, c.y)};
    max = {std::max(max.x, c.x), std::max(max.y, c.y)};
  }
}

class RectTransformTest : public ::testing::Test, public WorldFixtureBase {};

TEST_F(RectTransformTest, WorldBoundsAreTheCornersToTheBit) {
  // The last two fields have defaults, so only the cases with a rolled parent or no parent spell
  // them out.
  struct Case {
    const char* name;
    platform::Vec3 parentPosition;
    platform::Vec3 parentScale;
    platform::Vec3 position;
    platform::Vec3 euler;
    platform::Vec3 scale;
    platform::Vec2 pivot;
    platform::Vec2 size;
    platform::Vec3 parentEuler{};
    bool atRoot = false;
  };
  // Mirroring swaps which local corner gives the minimum, and zero width makes both x bounds
  // equal: the case with parent scale (-2, 0.5) comes out as x 4 to 4, y 7 to 22. In the infinite
  // case -0 times infinity is NaN, so its x bounds are NaN.
  const std::vector<Case> cases = {
      {"a fish swimming left",
       {0, -4200, 0},
       {1, 1, 1},
       {-300.5F, 1234, 0},
       {0, 0, 0},
       {1.3F, 1.3F, 1.3F},
       {0, 0.5F},
       {148, 86}},
      {"a fish turned about y",
       {0, -4200, 0},
       {1, 1, 1},
       {17, -80, 0},
       {0, 180, 0},
       {1.3F, 1.3F, 1.3F},
       {0, 0.5F},
       {148, 86}},
      {"a zero corner at the origin (pivot 0 makes -0)",
       {0, 0, 0},
       {1, 1, 1},
       {0, 0, 0},
       {0, 0, 0},
       {1, 1, 1},
       {0, 0},
       {100, 50}},
      {"mirrored by the parent's scale",
       {10, 20, 0},
       {-2, 0.5F, 1},
       {3, 4, 0},
       {0, 0, 0},
       {1, 1, 1},
       {0.5F, 1},
       {0, 30}},
      {"a catch rolled on the hook",
       {0, -900, 0},
       {1, 1, 1},
       {5, 6, 0},
       {0, 0, 37},
       {1.3F, 1.3F, 1.3F},
       {0.5F, 0.5F},
       {148, 86}},
      {"an unrotated fish under a rolled layer",
       {0, -900, 0},
       {1, 1, 1},
       {5, 6, 0},
       {0, 180, 0},
       {1.3F, 1.3F, 1.3F},
       {0, 0.5F},
       {148, 86},
       {0, 0, 12}},
      {"a turned fish at the scene root",
       {0, 0, 0},
       {1, 1, 1},
       {-41.25F, 733, 0},
       {0, 180, 0},
       {-1.3F, 1.3F, 1.3F},
       {0, 0.5F},
       {148, 86},
       {},
       true},
      {"a rectangle too wide for a float",
       {0, 0, 0},
       {1, 1, 1},
       {5, 6, 0},
       {0, 0, 0},
       {1, 1, 1},
       {0, 0.5F},
       {std::numeric_limits<float>::infinity(), 86}},
  };
  for (const Case& c : cases) {
    // The layer is created for root cases too, where it simply stays without a child. Objects of
    // earlier cases remain in the world, which does not matter because each query asks one
    // rectangle.
    platform::GameObject* parent = world.CreateObject("layer", nullptr);
    parent->SetLocalPosition(c.parentPosition);
    parent->SetLocalScale(c.parentScale);
    parent->SetLocalEulerAngles(c.parentEuler);
    platform::GameObject* o = world.CreateObject("fish", c.atRoot ? nullptr : parent);
    o->SetLocalPosition(c.position);
    o->SetLocalEulerAngles(c.euler);
    o->SetLocalScale(c.scale);
    auto* rect = world.AddComponent<platform::RectTransform>(*o);
    rect->pivot = c.pivot;
    rect->size = c.size;
    world.Activate(*parent);
    // Activated separately because in a root case the object is not below the layer.
    world.Activate(*o);

    // Asked before anything has built the object's world matrix, as a pop-up asks every frame.
    platform::Vec2 placedMin;
    platform::Vec2 placedMax;
    platform::Vec2 origin;
    // This overload has to stay first: CornerBounds calls LocalToWorld(), after which the matrix
    // would already have been asked for.
    rect->WorldBounds(placedMin, placedMax, origin);
    platform::Vec2 min;
    platform::Vec2 max;
    rect->WorldBounds(min, max);
    platform::Vec2 wantMin;
    platform::Vec2 wantMax;
    CornerBounds(*rect, wantMin, wantMax);
    const platform::Vec3 position = o->position();
    const float got[8] = {min.x, min.y, max.x, max.y, placedMin.x, placedMin.y, placedMax.x, placedMax.y};
    // The four expected values appear twice, once for each WorldBounds overload: indices 0 to 3
    // check the plain one, 4 to 7 the one that also gives the origin.
    const float want[8] = {wantMin.x, wantMin.y, wantMax.x, wantMax.y, wantMin.x, wantMin.y, wantMax.x, wantMax.y};
    for (int i = 0; i < 8; ++i) {
      // Comparing bits tells -0 from 0, which == on floats would not, and lets a NaN match an
      // identical NaN, which == would reject.
      EXPECT_EQ(std::bit_cast<uint32_t>(got[i]), std::bit_cast<uint32_t>(want[i]))
          << c.name << ": value " << i << " is " << got[i] << ", the corners give " << want[i];
    }
    EXPECT_EQ(std::bit_cast<uint32_t>(origin.x), std::bit_cast<uint32_t>(position.x)) << c.name;
    EXPECT_EQ(std::bit_cast<uint32_t>(origin.y), std::bit_cast<uint32_t>(position.y)) << c.name;

    // On each edge and a float's width beyond it.
    const float inf = std::numeric_limits<float>::infinity();
    // Entries 0 and 1 lie on the edges, 2 and 3 one representable float outside. The first fish
    // spans about x -300.5 to -108.1, and its 16 combinations of x and y hold four points inside,
    // the corners of the bounds.
    const float xs[4] = {wantMin.x, wantMax.x, std::nextafter(wantMin.x, -inf), std::nextafter(wantMax.x, inf)};
    const float ys[4] = {wantMin.y, wantMax.y, std::nextafter(wantMin.y, -inf), std::nextafter(wantMax.y, inf)};
    for (const float x : xs) {
      for (const float y : ys) {
        // Edges count as inside. The test is against the upright bounds, so for a rolled rectangle
        // a corner of the bounds is inside although the rectangle itself does not reach it. With
        // NaN bounds each comparison is false and no point is inside.
        const bool inside = x >= wantMin.x && x <= wantMax.x && y >= wantMin.y && y <= wantMax.y;
        EXPECT_EQ(rect->ContainsWorldPoint({x, y}), inside) << c.name << " at " << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace scene_test
