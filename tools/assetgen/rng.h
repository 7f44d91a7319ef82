#pragma once

#include <cstdint>

namespace assetgen {

// A tiny fixed-seed generator of our own: the standard distributions differ between library
// versions, and the assets must come out byte for byte the same everywhere.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1U) {}

  // Uniform in [0, 1).
  float Next() {
    state_ ^= state_ << 13U;
    state_ ^= state_ >> 7U;
    state_ ^= state_ << 17U;
    return static_cast<float>(state_ >> 40U) / 16777216.0F;
  }

  // Uniform in [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint64_t state_;
};

}  // namespace assetgen
