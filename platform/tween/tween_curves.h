#pragma once

#include <cmath>
#include <numbers>

namespace platform {

// How a tween's progress (0 to 1 in time) maps to progress in value.
enum class Ease {
  Linear = 0,
  InQuad = 1,
  OutQuad = 2,  // the default: fast start, soft landing
  InOutQuad = 3,
  InCubic = 4,
  OutCubic = 5,
  InOutSine = 6,
};

// The eased value of `t`, clamped to [0, 1]; exactly 0 at 0 and exactly 1 at 1 for every curve, so
// a finished tween lands on its end value. Inline: every applied tween asks it every frame.
[[nodiscard]] inline float EaseValue(Ease ease, float t) {
  if (!(t > 0.0F)) {  // also catches NaN
    return 0.0F;
  }
  if (t >= 1.0F) {
    return 1.0F;
  }
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0F - t);
    case Ease::InOutQuad:
      return t < 0.5F ? 2.0F * t * t : 1.0F - 2.0F * (1.0F - t) * (1.0F - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.0F - t;
      return 1.0F - u * u * u;
    }
    case Ease::InOutSine:
      return 0.5F * (1.0F - std::cos(std::numbers::pi_v<float> * t));
  }
  return t * (2.0F - t);
}

// The shape of a punch over eased progress p in [0, 1], as a share of the punch vector:
//
//   wave(p) = (1 - p) * s(2 * pi * vibrato * p),  s(x) = sin x when sin x >= 0, elasticity * sin x otherwise
//
// It starts at 0, swings toward the punch first, makes `vibrato` full oscillations whose size shrinks
// linearly to nothing, and is exactly 0 again at p = 1. Elasticity 0 never swings past the start to
// the far side; 1 swings as far back as forward. Vibrato below 1 counts as 1.
[[nodiscard]] float PunchWave(float p, int vibrato, float elasticity);

}  // namespace platform
