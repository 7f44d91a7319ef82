/*
 * Pins the easing and punch curves to hand-computable values, with a small tolerance in mid-curve
 * and exact equality at the ends.
 */
#include "platform/tween/tween_curves.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

TEST(TweenCurves, EasesHitKnownValues) {
  // Points on both sides of 0.5 cover each half of InOutQuad: 2 * 0.25² = 0.125, then 1 - 2 *
  // 0.25² = 0.875.
  const EasePoint points[] = {
      {Ease::Linear, 0.25F, 0.25F},          {Ease::OutQuad, 0.5F, 0.75F},     {Ease::OutQuad, 0.1F, 0.19F},
      {Ease::InQuad, 0.5F, 0.25F},           {Ease::InOutQuad, 0.25F, 0.125F}, {Ease::InOutQuad, 0.75F, 0.875F},
      {Ease::InCubic, 0.5F, 0.125F},         {Ease::OutCubic, 0.5F, 0.875F},   {Ease::InOutSine, 0.5F, 0.5F},
      {Ease::InOutSine, 0.25F, 0.14644661F},
  };
  for (const EasePoint& p : points) {
    EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-6F) << "ease " << static_cast<int>(p.ease) << " at " << p.t;
  }
}

TEST(TweenCurves, EveryEaseStartsAndEndsExactlyAndClamps) {
  // Relies on contiguous values ending at InOutSine; an ease added after it would go untested.
  for (int e = 0; e <= static_cast<int>(Ease::InOutSine); ++e) {
    const auto ease = static_cast<Ease>(e);
    EXPECT_EQ(EaseValue(ease, 0.0F), 0.0F);
    EXPECT_EQ(EaseValue(ease, 1.0F), 1.0F);
    EXPECT_EQ(EaseValue(ease, -3.0F), 0.0F);
    EXPECT_EQ(EaseValue(ease, 7.0F), 1.0F);
    // NaN fails every ordered comparison, so a plain below-zero check would let it through.
    EXPECT_EQ(EaseValue(ease, std::nanf("")), 0.0F);
  }
}

TEST(TweenCurves, PunchSwingsOutDecaysAndComesBack) {
  EXPECT_EQ(PunchWave(0.0F, 1, 1.0F), 0.0F);
  EXPECT_EQ(PunchWave(1.0F, 1, 1.0F), 0.0F);
  // One oscillation: the forward peak at a quarter, the backward one at three quarters.
  EXPECT_NEAR(PunchWave(0.25F, 1, 1.0F), 0.75F, 1e-5F);
  EXPECT_NEAR(PunchWave(0.75F, 1, 1.0F), -0.25F, 1e-5F);
  // Elasticity scales only the backward swing: the limit 1 - 0.75 = 0.25, times 0.5, gives -0.125.
  EXPECT_NEAR(PunchWave(0.75F, 1, 0.5F), -0.125F, 1e-5F);
  for (float p = 0; p <= 1.0F; p += 0.01F) {
    EXPECT_GE(PunchWave(p, 10, 0.0F), 0.0F) << "elasticity 0 never swings back past the start, p " << p;
    EXPECT_LE(std::abs(PunchWave(p, 10, 1.0F)), 1.0F - p + 1e-5F) << "the swing shrinks, p " << p;
  }
}

}  // namespace
}  // namespace platform
