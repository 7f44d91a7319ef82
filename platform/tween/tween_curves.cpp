/*
 * Pure math that turns a tween's share of time into a share of value, and eased progress into a
 * fading swing. Both functions settle out-of-range and NaN input before any curve runs.
 */
#include "platform/tween/tween_curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

float EaseValue(Ease ease, float t) {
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
  // Reached by a value outside the enumerators, which eases like OutQuad.
  return t * (2.0F - t);
}

float PunchWave(float p, int vibrato, float elasticity) {
  if (!(p > 0.0F) || p >= 1.0F) {
    return 0.0F;
  }
  const int n = std::max(1, vibrato);
  const float s = std::sin(2.0F * std::numbers::pi_v<float> * static_cast<float>(n) * p);
  // With n = 1, p = 0.75 and elasticity 0.5 the sine is -1, giving 0.25 * -0.5 = -0.125.
  return (1.0F - p) * (s >= 0.0F ? s : std::clamp(elasticity, 0.0F, 1.0F) * s);
}

}  // namespace platform
