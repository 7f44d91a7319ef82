/*
 * Draws integers and reals in a range from one shared engine, so the order of calls decides what
 * each gets.
 */
#include "platform/services/random.h"

namespace platform {

int Random::Range(int min, int max) {
  if (max <= min) {
    return min;
  }
  // Widened first, as max - min can overflow an int.
  const auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r = 0;
  do {
    r = engine_();
  } while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::Range(float min, float max) {
  // The top 53 bits over their largest value, so both ends can come up.
  const double unit = static_cast<double>(engine_() >> 11) / static_cast<double>((1ULL << 53) - 1);
  return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

}  // namespace platform
