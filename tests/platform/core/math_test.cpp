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

// A diagonal matrix inverts axis by axis: 1/s and -t/s, or 0 and 0 on an axis of zero scale, with
// the off-diagonal left at zero. The hook and the pop-ups place things through it every frame, so
// it must hold to the bit for signed zeros, tiny and huge values, infinities and NaN.
TEST(MathTest, DiagonalInverseIsTheReciprocalAxisByAxisToTheBit) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> values = {0.0F,    -0.0F, 1.0F,   -1.0F, 2.0F, 0.3F, -7.5F,   1e-40F,
                                     -1e-40F, 3e38F, -3e38F, inf,   -inf, nan,  1920.0F, -640.0F};
  auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
  for (const float scale : values) {
    for (const float offset : values) {
      Affine a;
      a.m[0][0] = scale;
      a.m[0][3] = offset;
      a.m[1][1] = offset;
      a.m[1][3] = scale;
      a.m[2][2] = 1;
      a.m[2][3] = offset;
      const Affine r = a.Inverse();
      EXPECT_TRUE(r.diagonal);
      for (int row = 0; row < 3; ++row) {
        const float s = a.m[row][row];
        const float t = a.m[row][3];
        const bool none = s == 0.0F;
        for (int col = 0; col < 3; ++col) {
          const float want = col != row ? 0.0F : (none ? 0.0F : 1.0F / s);
          EXPECT_EQ(bits(r.m[row][col]), bits(want)) << scale << ", " << offset << " at " << row << col;
        }
        EXPECT_EQ(bits(r.m[row][3]), bits(none ? 0.0F : -t / s)) << scale << ", " << offset << " at " << row;
      }
    }
  }
}

// Mapping a point back through a matrix must give what inverting and applying gives, to the bit:
// zero scales, signed zeros, tiny and huge values, infinities and NaN in the matrix or the point,
// for diagonal matrices and turned ones. Where two NaNs meet in a sum, which one comes out is the
// compiler's choice of operand order at each call (it differs between two calls of Inverse().Apply
// itself), so there only NaN is held.
TEST(MathTest, InverseApplyIsTheInverseApplied) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> values = {0.0F, -0.0F, 1.0F, -2.0F, 0.3F, 1e-40F, -3e38F, inf, -inf, nan, -nan, 1920.0F};
  std::vector<Affine> matrices;
  for (const float scale : values) {
    for (const float offset : values) {
      matrices.push_back(Affine::Compose({offset, -offset, 5}, {0, 0, 0}, {scale, 1, -0.0F}));
      matrices.push_back(Affine::Compose({1, offset, offset}, {0, 180, 0}, {2, scale, scale}));
      matrices.push_back(Affine::Compose({offset, 3, 0}, {0, 0, 30}, {scale, 2, 1}));
      matrices.push_back(Affine::Compose({-4, 0, offset}, {15, 40, 0}, {1, scale, 1}));
    }
  }
  auto bits = [](Vec3 v) {
    auto b = [](float f) { return std::isnan(f) ? 0x7fc00000U : std::bit_cast<uint32_t>(f); };
    return std::vector<uint32_t>{b(v.x), b(v.y), b(v.z)};
  };
  for (const Affine& a : matrices) {
    for (const float x : values) {
      for (const float y : {0.0F, -0.0F, 7.0F, inf, nan}) {
        const Vec3 p{x, y, -x};
        EXPECT_EQ(bits(a.InverseApply(p)), bits(a.Inverse().Apply(p)))
            << (a.diagonal ? "diagonal " : "turned ") << a.m[0][0] << " " << a.m[0][3] << " " << a.m[1][1] << " at "
            << p.x << ", " << p.y << ", " << p.z;
      }
    }
  }
}

}  // namespace
}  // namespace platform
