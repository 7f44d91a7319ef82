#include "platform/core/math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace platform {
namespace {

// The axis lengths the colliders and pop-ups take must be std::hypot's to the bit, whatever the
// shortcut: along an axis, on the diagonal, with signed zeros, infinities and NaN.
TEST(MathTest, HypotIsTheLibrarysToTheBit) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> values = {0.0F, -0.0F, 1.0F, -1.0F, 0.5F, 3.0F, -4.0F, 1e-40F, -1e-40F, 1e30F, -1e30F, inf, -inf};
  std::mt19937 random(3);
  std::uniform_real_distribution<float> any(-1e4F, 1e4F);
  for (int i = 0; i < 200; ++i) {
    values.push_back(any(random));
  }
  for (const float x : values) {
    for (const float y : values) {
      EXPECT_EQ(std::bit_cast<uint32_t>(Hypot(x, y)), std::bit_cast<uint32_t>(std::hypot(x, y))) << x << ", " << y;
    }
    EXPECT_TRUE(std::isnan(Hypot(x, nan)) || std::isinf(x)) << x;
    EXPECT_TRUE(std::isnan(Hypot(nan, x)) || std::isinf(x)) << x;
  }
}

}  // namespace
}  // namespace platform
