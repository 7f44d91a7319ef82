/*
 * Computes a punch's decaying sine from its arguments alone, so progress can be sampled in any
 * order.
 */
#include "platform/tween/tween_curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

float PunchWave(float p, int vibrato, float elasticity) {
  // Negated so that NaN also gives 0.
  if (!(p > 0.0F) || p >= 1.0F) {
    return 0.0F;
  }
  const int n = std::max(1, vibrato);
  const float s = std::sin(2.0F * std::numbers::pi_v<float> * static_cast<float>(n) * p);
  return (1.0F - p) * (s >= 0.0F ? s : std::clamp(elasticity, 0.0F, 1.0F) * s);
}

}  // namespace platform
