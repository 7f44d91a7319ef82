#pragma once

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
// a finished tween lands on its end value.
[[nodiscard]] float EaseValue(Ease ease, float t);

// The shape of a punch over eased progress p in [0, 1], as a share of the punch vector:
//
//   wave(p) = (1 - p) * s(2 * pi * vibrato * p),  s(x) = sin x when sin x >= 0, elasticity * sin x otherwise
//
// It starts at 0, swings toward the punch first, makes `vibrato` full oscillations whose size shrinks
// linearly to nothing, and is exactly 0 again at p = 1. Elasticity 0 never swings past the start to
// the far side; 1 swings as far back as forward. Vibrato below 1 counts as 1.
[[nodiscard]] float PunchWave(float p, int vibrato, float elasticity);

}  // namespace platform
